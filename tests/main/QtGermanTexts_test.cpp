/*
 * Installs the German texts twice, as a repeated call must succeed too, and then checks a label of
 * a real file dialog and one text looked up directly.
 */
#include "main/QtGermanTexts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Qt's own file chooser, as the program opens it, reads German.
TEST(QtGermanTexts, QtsOwnDialogsSpeakGerman)
{
    ASSERT_TRUE(installQtGermanTexts());
    ASSERT_TRUE(installQtGermanTexts()) << "a second call keeps the one translation";

    QFileDialog chooser(nullptr, QStringLiteral("Vorlage wählen"));
    // The label is a child widget of Qt's own dialog; a native one wouldn't offer it to findChild.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::Directory);
    auto *lookIn = chooser.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"),
              QStringLiteral("In PDF-Datei drucken"));
}

} // namespace
