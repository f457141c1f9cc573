// SPDX-License-Identifier: GPL-2.0-or-later
// Inside of DetailPages: the controls of the Info and Expert pages and the
// operations that fill them and commit edits from them. Shared by
// detailpages.cpp (building), detailpages_show.cpp and detailpages_edit.cpp.
#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <vector>
#include <optional>
#include <string>

#include "model/document/field_edit.h"
#include "model/format/channel_record.h"
#include "ui/detailpages.h"
#include "ui/resources.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace sendora::ui {

inline const QColor kHdtvOn(255, 255, 0);
inline const QColor kHdtvOff(77, 77, 77);

// Cell roles of the audio grids: the text a cell showed when it was filled
// or last accepted, and the bytes it was filled from.
inline constexpr int kShownRole = Qt::UserRole;
inline constexpr int kBytesRole = Qt::UserRole + 1;

// One box of the Parameters page: a letter of the table in model/format/params.h.
struct ParameterBox {
  char letter = 0;
  QComboBox* box = nullptr;
  const ParamChoice* filledFrom = nullptr;  // the choice set the items show
};

struct DetailPages::Impl {
  Impl(DetailPages* owner, Document& document, const TextCodec& textCodec, QWidget* treeView)
      : q(owner), doc(document), codec(textCodec), tree(treeView) {}

  DetailPages* q;
  Document& doc;
  const TextCodec& codec;
  QPointer<QWidget> tree;  // the focus goes back here after a parameter choice
  Node* node = nullptr;  // the node shown, which edits go to
  QString oldText;       // what the entered box held

  // Info page
  QLineEdit* nameEdit = nullptr;
  QLineEdit* shortNameEdit = nullptr;
  QLineEdit* providerEdit = nullptr;
  QLabel* numberLabel = nullptr;
  QLineEdit* numberEdit = nullptr;
  QLineEdit* typeEdit = nullptr;
  QLineEdit* kindEdit = nullptr;
  QStackedWidget* sourceStack = nullptr;  // sourceEdit, with sourceBox in its place while picking
  QLineEdit* sourceEdit = nullptr;
  QComboBox* sourceBox = nullptr;
  QLabel* languageLabel = nullptr;
  QLabel* encryptionLabel = nullptr;
  QLabel* teletextIcon = nullptr;
  QLabel* dolbyIcon = nullptr;
  QLabel* multiIcon = nullptr;
  QLabel* encryptedIcon = nullptr;
  QLabel* hdtvLabel = nullptr;
  QLabel* timersLabel = nullptr;
  std::function<std::optional<size_t>(const Node*)> timersOn;

  // Expert page
  QLineEdit* expertNameEdit = nullptr;
  QLineEdit* expertShortNameEdit = nullptr;
  QLineEdit* expertProviderEdit = nullptr;
  QTabWidget* expertTabs = nullptr;
  QLineEdit* expertFrequencyEdit = nullptr;
  QLineEdit* expertSymbolRateEdit = nullptr;
  QComboBox* expertSourceBox = nullptr;
  QComboBox* polarisationBox = nullptr;
  QLineEdit* channelIdEdit = nullptr;
  QLineEdit* ignoredParamsEdit = nullptr;  // the parameter field's tail, which VDR ignores
  QLineEdit* videoPidEdit = nullptr;
  QLineEdit* pcrEdit = nullptr;
  QLineEdit* teletextEdit = nullptr;
  QLineEdit* tidEdit = nullptr;
  QLineEdit* sidEdit = nullptr;
  QLineEdit* nidEdit = nullptr;
  QLineEdit* radioPidEdit = nullptr;
  QLineEdit* edca = nullptr;
  std::vector<ParameterBox> parameterBoxes;  // in the order of the letter table
  QTableWidget* audioGrid = nullptr;
  QTableWidget* dolbyGrid = nullptr;

  QHash<QLineEdit*, EditField> fieldOf;  // the seventeen editable boxes
  std::array<QPixmap, 9> icons;          // ilIcons
  bool filling = false;                  // grids being filled: no edit

  // building (detailpages.cpp)
  void buildInfoPage(QWidget* page);
  void buildExpertPage(QWidget* page, const ParamTable& letters);
  void loadIcons();

  // showing (detailpages_show.cpp)
  void showInfoPage(Node* shown);
  void showTimerCount(const Node* shown);  // the "Timers" row
  void showExpertPage(Node* shown);
  void showParameterChoices(Node* shown);
  void fillParameterBox(ParameterBox& box, std::span<const ParamChoice> choices);
  void fillPidGrid(QTableWidget* grid, const PidEntries& list);
  void emptyDetailViews();
  void setIcon(QLabel* image, int index, const QString& state);
  void clearIcons();
  void setHdtvColour(const QColor& colour);
  void refresh();  // shows the node again after an edit
  QString text(std::string_view bytes) const;  // in the encoding of the line being shown
  bool lineUtf8 = true;                         // that encoding

  // editing (detailpages_edit.cpp)
  // The typed text in the encoding of the node's line; none (and the user
  // told why) when that encoding cannot hold it.
  std::optional<std::string> encodeFor(const Node& line, const QString& typed);
  void editFieldEnter(QLineEdit* box, Qt::FocusReason reason);
  // True when the typed text was refused (the box then shows the stored value).
  bool commitFieldEdit(QLineEdit* box);
  // Enter, or a command about to run: a refused text stays in the box to be corrected.
  void commitBox(QLineEdit* box);
  void parameterChosen(QComboBox* list, int index);
  void applyParameterChoice(QComboBox* list, int index);
  void parameterTyped(QComboBox* list);
  ParameterBox* parameterBoxOf(QComboBox* list);
  void sourceTyped();
  void stringGridEditingDone(QTableWidget* grid, QTableWidgetItem* item);
  void rebuildPidList(QTableWidget* grid);
  void hideSourcePicker();
  void focusTree();
  // Undo / Redo pressed in a box of the pages that holds no typing since
  // its last commit: the key is the list's, not the box's.
  bool undoKeyForTheList(QObject* box, const QKeyEvent* key) const;
};

}  // namespace sendora::ui
