#pragma once

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Checks a scripted chooser of documents to fill: it offers the Writer documents first and every
// file second, and the filter it opens with lists the office's Writer formats and nothing else.
inline void expectWriterChooser(const QFileDialog &chooser)
{
    EXPECT_EQ(chooser.nameFilters(), QStringList({"Writer-Dokumente (*.odt *.fodt *.ott *.sxw)", "Alle Dateien (*)"}));
    const QString shown = chooser.selectedNameFilter();
    const QString patterns = QRegularExpression(R"(\(([^)]*)\))").match(shown).captured(1);
    const QStringList globs = patterns.split(u' ', Qt::SkipEmptyParts);
    for (const char *file : {"Rechnung.fodt", "Brief.odt", "Vorlage.ott", "alt.sxw"})
        EXPECT_TRUE(QDir::match(globs, QString::fromLatin1(file))) << shown.toStdString() << " " << file;
    EXPECT_FALSE(QDir::match(globs, QStringLiteral("Bild.png"))) << shown.toStdString();
}
