// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/editmessages.h"

#include <QList>
#include <QStringList>

namespace sendora::ui {

// Turns the reasons for a refused edit into translated sentences. refusal picks the text for an
// EditRefusal value, notInLatin1 names the characters the line's encoding cannot hold, and caption
// gives the title of the box. No state is kept and nothing is displayed here; the caller shows the
// strings.
QString EditMessages::caption() { return tr("Edit"); }

QString EditMessages::refusal(sendora::EditRefusal why, const QString& typed, sendora::NumberRange range) {
  using sendora::EditRefusal;
  // Without a default label a compiler can warn when a new EditRefusal value has no case. Such a
  // value, like None, falls through to the empty string at the end.
  switch (why) {
    case EditRefusal::None:
      break;
    case EditRefusal::NameSeparator:
      return tr("A name, short name or provider cannot hold \",\" or \";\": in the channel line they separate "
                "the name, the short name and the provider.");
    case EditRefusal::NamePipe:
      return tr("A name cannot hold \"|\": VDR reads it back as \":\". Type \":\" instead; it is written as "
                "\"|\", the way VDR writes it.");
    case EditRefusal::GroupMarkLost:
      return tr("This group carries a number mark (\"@\" and a number): its new name must keep one, such as "
                "\"@100 Sport\".");
    case EditRefusal::NotANumber:
      return tr("\"%1\" is no number: this field takes decimal digits only.").arg(typed);
    case EditRefusal::OutOfRange:
      return tr("VDR cannot use %1 in this field: it takes numbers from %2 to %3.")
          .arg(typed)
          .arg(qlonglong(range.min))
          .arg(qlonglong(range.max));
    case EditRefusal::NotCAList:
      return tr("CA ids are hexadecimal numbers of up to 8 digits, separated by \",\" (such as \"1702, 0500\").");
    case EditRefusal::LanguageTooLong:
      return tr("A language has at most 3 characters (such as \"deu\").");
    case EditRefusal::LanguageSeparator:
      return tr("A language cannot hold \",\", \";\", \"=\", \"@\", \"+\", \":\" or \"|\": they separate the "
                "entries of the PID list.");
  }
  return QString();
}

QString EditMessages::notInLatin1(const QString& typed) {
  QList<char32_t> missing;
  // UCS-4 gives whole code points, so a character beyond the 16-bit range counts once and not as
  // two surrogates. Each one is named once, in order of first appearance: for "a€b€" the message
  // lists "€" a single time.
  for (char32_t c : typed.toUcs4())
    if (c > 0xFF && !missing.contains(c)) missing.append(c);
  QStringList shown;
  for (char32_t c : missing) shown << QStringLiteral("\"") + QString::fromUcs4(&c, 1) + QStringLiteral("\"");
  return tr("This line of the list is written in Latin-1 (ISO 8859-1), which cannot hold %1. Nothing was "
            "changed.")
      .arg(shown.join(QStringLiteral(", ")));
}

}  // namespace sendora::ui
