// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

#include "ui/textcodec.h"

namespace sendora::ui {

namespace {

// The same single pass as the core's fillArguments, on QString.
QString fill(const QString& text, const QStringList& args) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
      const qsizetype index = text[i + 1].unicode() - u'1';
      if (index < args.size()) {
        out += args[index];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// Qt's lupdate does not follow "namespace sendora::ui {": it files a text of
// MainWindow::tr() under "MainWindow", where Qt asks for "sendora::ui::MainWindow".
// The catalogue is looked up under the full name first, then under the name
// after the last "::".
class CatalogueTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    if (text.isNull() && context) {
      if (const char* colon = std::strrchr(context, ':'))
        text = QTranslator::translate(colon + 1, sourceText, disambiguation, n);
    }
    return text;
  }
};

}  // namespace

void installTranslations(QCoreApplication& app, const QString& folder) {
  // Owned by the application, so they live as long as it does.
  auto* qt = new QTranslator(&app);
  if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  auto* own = new CatalogueTranslator(&app);
  if (own->load(QLocale(), QStringLiteral("sendora"), QStringLiteral("_"), folder))
    QCoreApplication::installTranslator(own);
  else
    delete own;
}

QString translationsFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sendora/translations");
}

QString translated(const sendora::Message& message, ArgsIn args) {
  using Kind = sendora::Message::ArgKind;
  if (message.isVerbatim()) {
    const std::string& bytes = message.verbatimText();
    QString text;
    switch (message.kind()) {
      case Kind::ListText: text = TextCodec::decode(bytes); break;
      case Kind::Path: text = QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size())); break;
      case Kind::Program: text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); break;
    }
    if (args == ArgsIn::MenuCaption) text.replace(u'&', QStringLiteral("&&"));
    return text;
  }
  QStringList filled;
  filled.reserve(qsizetype(message.args().size()));
  for (const sendora::Message& arg : message.args()) filled.push_back(translated(arg, args));
  return fill(QCoreApplication::translate(sendora::Message::kContext, message.source()), filled);
}

}  // namespace sendora::ui
