// The About box, the sort options and the update options.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ui/resources.h"
#include "ui_test_support.h"

namespace snd::ui::test {
namespace {

using Dialogs = WindowTest;

TEST_F(Dialogs, AboutAnimatesOnlyWhileShownAndContinues) {
  auto* picture = about->findChild<QLabel*>("imCheetah");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(about->findChild<QLabel*>("lbVersion")->text(), "Version 0.5.1 ");
  EXPECT_EQ(about->windowTitle(), "About");
  EXPECT_EQ(about->frameCounter(), 0);
  EXPECT_FALSE(about->animationTimer()->isActive());
  bool running = false;
  prompts.dialogScripts.push_back([&](QDialog&) {
    running = about->animationTimer()->isActive();
    EXPECT_EQ(about->animationTimer()->interval(), 100);
    for (int i = 0; i < 9; ++i) about->GifAnimTimerTimer();
    return int(QDialog::Accepted);
  });
  win->miAboutClick();
  EXPECT_TRUE(running);
  EXPECT_FALSE(about->animationTimer()->isActive());
  EXPECT_EQ(about->frameCounter(), 1);  // 1..7, 0, 1
  EXPECT_FALSE(picture->pixmap().isNull());
  const qint64 shown = picture->pixmap().cacheKey();
  prompts.dialogScripts.push_back([&](QDialog&) {
    EXPECT_EQ(picture->pixmap().cacheKey(), shown);  // the last frame until the first tick
    about->GifAnimTimerTimer();
    return int(QDialog::Accepted);
  });
  win->miAboutClick();
  EXPECT_EQ(about->frameCounter(), 2);
}

TEST(Pictures, EveryPictureIsDrawn) {
  App();
  for (int i = 0; i < kTreeIconCount; ++i) EXPECT_FALSE(TreeIcon(i).pixmap(16, 16).isNull()) << i;
  for (int i = 0; i < kStripIconCount; ++i) {
    QPixmap p = StripIcon(i);
    EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(25, 18)) << i;
  }
  QImage first = AboutFrame(0).toImage();
  EXPECT_EQ(AboutFrame(7).deviceIndependentSize().toSize(), QSize(137, 59));
  EXPECT_NE(first, AboutFrame(4).toImage());
  QIcon app = AppIcon();
  EXPECT_EQ(app.availableSizes().size(), 6);
}

TEST_F(Dialogs, SortOptionsKeepTheirTicksAndExcludeEachOther) {
  auto* provider = sort->findChild<QCheckBox*>("cbProvider");
  auto* frequency = sort->findChild<QCheckBox*>("cbFrequency");
  EXPECT_TRUE(sort->findChild<QCheckBox*>("cbTV")->isChecked());
  EXPECT_TRUE(sort->findChild<QRadioButton*>("rgSortBy_1")->isChecked());
  provider->setChecked(true);
  frequency->setChecked(true);
  EXPECT_FALSE(provider->isChecked());
  provider->setChecked(true);
  EXPECT_FALSE(frequency->isChecked());
  sort->findChild<QCheckBox*>("cbRadio")->setChecked(true);
  sort->findChild<QRadioButton*>("rgSortBy_0")->setChecked(true);
  sort->findChild<QPushButton*>("btOK")->click();
  EXPECT_TRUE(sort->Accepted);
  EXPECT_TRUE(sort->ImportTV && sort->ImportRadio && !sort->ImportData && !sort->FTAOnly);
  EXPECT_TRUE(sort->ByProvider && !sort->ByFrequency && sort->DoSort);
  sort->findChild<QPushButton*>("btCancel")->click();
  EXPECT_FALSE(sort->Accepted);
  EXPECT_TRUE(sort->findChild<QCheckBox*>("cbRadio")->isChecked());  // ticks stay
}

TEST_F(Dialogs, UpdateOptionsStartState) {
  EXPECT_EQ(update->windowTitle(), "Update Options");
  EXPECT_TRUE(update->importTV());
  EXPECT_TRUE(update->importRadio());
  EXPECT_FALSE(update->importOther());
  EXPECT_FALSE(update->freeAndPay());
  EXPECT_TRUE(update->deleteOld());
  EXPECT_TRUE(update->writeLog());
}

}  // namespace
}  // namespace snd::ui::test
