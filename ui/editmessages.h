// SPDX-License-Identifier: GPL-2.0-or-later
// Why an edit was refused, in the user's words: the detail pages and the
// in-place rename say it before anything changes.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "model/document/field_edit.h"

namespace sendora::ui {

class EditMessages {
  Q_DECLARE_TR_FUNCTIONS(EditMessages)

 public:
  // typed is what the user typed; range is the field's for OutOfRange.
  static QString refusal(sendora::EditRefusal why, const QString& typed, sendora::NumberRange range = {0, 0});
  // The line is Latin-1 and typed holds characters Latin-1 has not.
  static QString notInLatin1(const QString& typed);
  // The caption of the message box.
  static QString caption();
};

}  // namespace sendora::ui
