// The toolkit's own dialogs in the user's language.
#include "platform/toolkit_translation.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace lansun::platform {
namespace {

bool translationsInstalled()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm"));
}

// Gives a null string when the dialog has no button box or no such button, so that the comparison
// fails and no null pointer is followed.
QString buttonText(const QColorDialog& dialog, QDialogButtonBox::StandardButton which)
{
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* button = box ? box->button(which) : nullptr;
    return button ? button->text() : QString();
}

TEST(ToolkitTranslation, ColourDialogReadsInChineseUnderAChineseLocale)
{
    if (!translationsInstalled())
        GTEST_SKIP() << "the toolkit's translations are not installed (Debian package qt6-translations-l10n)";
    // The translator must be installed before the dialog is built and outlive it. Its destructor
    // takes it out of the application again, so the next test starts without it.
    const std::unique_ptr<QTranslator> translator(
        installToolkitTranslation(*qApp, QLocale(QLocale::Chinese, QLocale::China)));
    ASSERT_TRUE(translator);
    QColorDialog dialog;
    EXPECT_EQ(buttonText(dialog, QDialogButtonBox::Ok), QString::fromUtf8("确定"));
    EXPECT_EQ(buttonText(dialog, QDialogButtonBox::Cancel), QString::fromUtf8("取消"));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("选择颜色"));
}

TEST(ToolkitTranslation, ALanguageWithoutTranslationKeepsTheDialogEnglish)
{
    // Null is the expected result, so nothing has to be owned or removed here; the dialog falls
    // back on the English texts built into Qt.
    EXPECT_EQ(installToolkitTranslation(*qApp, QLocale(QLocale::Icelandic, QLocale::Iceland)), nullptr);
    QColorDialog dialog;
    EXPECT_EQ(buttonText(dialog, QDialogButtonBox::Ok), QStringLiteral("OK"));
}

} // namespace
} // namespace lansun::platform
