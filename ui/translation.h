// SPDX-License-Identifier: GPL-2.0-or-later
// The program in the user's language: the translations installed for the
// locale, and the core's messages (model/format/message.h) translated.
#pragma once

#include <QString>

#include "model/format/message.h"

class QCoreApplication;

namespace sendora::ui {

// Installs Qt's own translation (qtbase_<lang>.qm, for the standard
// buttons and dialogs) and sendora's (sendora_<lang>.qm from folder) for
// the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). A language
// without a catalogue leaves the English texts.
void installTranslations(QCoreApplication& app, const QString& folder);

// The folder of sendora's catalogues beside the program:
// <program folder>/../share/sendora/translations (the build tree and the
// installed layout alike).
QString translationsFolder();

enum class ArgsIn {
  Text,         // the message goes into a label or a message box
  MenuCaption,  // verbatim arguments get their "&" doubled, so a group "A&B" shows as such
};

// message in the user's language: its source and every nested message
// translated in the context "Core", then the arguments filled in. Bytes of
// the list are decoded by their own bytes (UTF-8 when valid, else Latin-1:
// TextCodec::decode), file names with the local 8-bit encoding.
QString translated(const sendora::Message& message, ArgsIn args = ArgsIn::Text);

}  // namespace sendora::ui
