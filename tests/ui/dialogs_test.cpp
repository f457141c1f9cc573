// SPDX-License-Identifier: GPL-2.0-or-later
// The About box, the sort options and the update options.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ui/resources.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using Dialogs = WindowTest;

// Frames are stepped by calling nextFrame() inside the dialog script, so the counts do not depend
// on when the timer fires. The counter outlives a showing: the second one goes on from 1 to 2,
// where a restart would give 1.
TEST_F(Dialogs, AboutAnimatesOnlyWhileShownAndContinues) {
  auto* picture = m_about->findChild<QLabel*>("imCheetah");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(m_about->findChild<QLabel*>("lbVersion")->text(), "Version 0.5.1 ");
  EXPECT_EQ(m_about->windowTitle(), "About");
  EXPECT_EQ(m_about->frameCounter(), 0);
  EXPECT_FALSE(m_about->animationTimer()->isActive());
  bool running = false;
  // The timer runs only while the dialog is open, so its state has to be read inside the script
  // and carried out in running.
  m_prompts.dialogScripts.push_back([&](QDialog&) {
    running = m_about->animationTimer()->isActive();
    EXPECT_EQ(m_about->animationTimer()->interval(), 100);
    for (int i = 0; i < 9; ++i) m_about->nextFrame();
    return int(QDialog::Accepted);
  });
  m_win->showAbout();
  EXPECT_TRUE(running);
  EXPECT_FALSE(m_about->animationTimer()->isActive());
  EXPECT_EQ(m_about->frameCounter(), 1);  // 1..7, 0, 1
  EXPECT_FALSE(picture->pixmap().isNull());
  // cacheKey() identifies a pixmap's contents, so an equal key in the second script shows that
  // reopening has not set another picture.
  const qint64 shown = picture->pixmap().cacheKey();
  m_prompts.dialogScripts.push_back([&](QDialog&) {
    EXPECT_EQ(picture->pixmap().cacheKey(), shown);  // the last frame until the first tick
    m_about->nextFrame();
    return int(QDialog::Accepted);
  });
  m_win->showAbout();
  EXPECT_EQ(m_about->frameCounter(), 2);
}

TEST(Pictures, EveryPictureIsDrawn) {
  // A plain TEST has no fixture to set up the application, which Qt needs before a QPixmap is
  // made.
  app();
  for (int i = 0; i < kTreeIconCount; ++i) EXPECT_FALSE(treeIcon(i).pixmap(16, 16).isNull()) << i;
  for (int i = 0; i < kStripIconCount; ++i) {
    QPixmap p = stripIcon(i);
    // The size is taken in device-independent pixels: at a pixel ratio of 2 the picture holds
    // 50x36 real pixels and still passes.
    EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(25, 18)) << i;
  }
  QImage first = aboutFrame(0).toImage();
  EXPECT_EQ(aboutFrame(7).deviceIndependentSize().toSize(), QSize(137, 59));
  EXPECT_NE(first, aboutFrame(4).toImage());
  QIcon app = appIcon();
  EXPECT_EQ(app.availableSizes().size(), 6);
}

TEST_F(Dialogs, SortOptionsKeepTheirTicksAndExcludeEachOther) {
  auto* provider = m_sort->findChild<QCheckBox*>("cbProvider");
  auto* frequency = m_sort->findChild<QCheckBox*>("cbFrequency");
  EXPECT_TRUE(m_sort->findChild<QCheckBox*>("cbTV")->isChecked());
  EXPECT_TRUE(m_sort->findChild<QRadioButton*>("rgSortBy_1")->isChecked());
  // The exclusion is tried in both directions, ending with provider ticked for the byProvider
  // check below.
  provider->setChecked(true);
  frequency->setChecked(true);
  EXPECT_FALSE(provider->isChecked());
  provider->setChecked(true);
  EXPECT_FALSE(frequency->isChecked());
  m_sort->findChild<QCheckBox*>("cbRadio")->setChecked(true);
  m_sort->findChild<QRadioButton*>("rgSortBy_0")->setChecked(true);
  // click() runs the connected handlers before it returns, so the fields can be read at once.
  // importTv comes from the tick cbTV had at the start, importRadio from the one set above.
  m_sort->findChild<QPushButton*>("btOK")->click();
  EXPECT_TRUE(m_sort->accepted);
  EXPECT_TRUE(m_sort->importTv && m_sort->importRadio && !m_sort->importData && !m_sort->ftaOnly);
  EXPECT_TRUE(m_sort->byProvider && !m_sort->byFrequency && m_sort->doSort);
  m_sort->findChild<QPushButton*>("btCancel")->click();
  EXPECT_FALSE(m_sort->accepted);
  EXPECT_TRUE(m_sort->findChild<QCheckBox*>("cbRadio")->isChecked());  // ticks stay
}

TEST_F(Dialogs, UpdateOptionsStartState) {
  EXPECT_EQ(m_update->windowTitle(), "Update Options");
  EXPECT_TRUE(m_update->importTV());
  EXPECT_TRUE(m_update->importRadio());
  EXPECT_FALSE(m_update->importOther());
  EXPECT_FALSE(m_update->freeAndPay());
  EXPECT_TRUE(m_update->deleteOld());
  EXPECT_TRUE(m_update->writeLog());
}

}  // namespace
}  // namespace sendora::ui::test
