#pragma once

#include "MasterDataEditorTest.h"

#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTest>

// What the tests of the two search lists share: the statements the main connection runs, the grid
// and the search field found by name, and a press on a column title.
class SearchListTest : public MasterDataEditorTest {
protected:
    void SetUp() override
    {
        MasterDataEditorTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &text) { selects << text; };
    }

    static StringGrid &grid(QWidget &frame, const char *name) { return *frame.findChild<StringGrid *>(name); }
    static LabeledEdit &search(QWidget &frame) { return *frame.findChild<LabeledEdit *>("KFSuchenach"); }
    static QComboBox &combo(QWidget &frame, const char *name) { return *frame.findChild<QComboBox *>(name); }

    // The texts of one column below the title row.
    static QStringList column(QWidget &frame, const char *gridName, int col)
    {
        QStringList texts = grid(frame, gridName).colTexts(col);
        texts.removeFirst();
        return texts;
    }

    // Types the text key by key, letters beyond ASCII too.
    static void type(QWidget &edit, const QString &text)
    {
        for (const QChar key : text)
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }

    static void pressTitle(StringGrid &grid, int col)
    {
        QHeaderView *titles = grid.horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(col) + 5, titles->height() / 2));
    }

    // The list statements run since the last call, as they reached the engine.
    QStringList takeSelects(const QString &table)
    {
        QStringList found;
        for (const QString &text : std::as_const(selects))
            if (text.contains(QStringLiteral(" FROM ") + table) || text.contains(QStringLiteral(" FROM `") + table) ||
                text.contains(QStringLiteral(" FROM \"") + table))
                found << text;
        selects.clear();
        return found;
    }

    // The three forms of the condition: from the start, or anywhere as the engine's dialect says.
    QString startsWith(const QString &column, const QString &text) const
    {
        return QStringLiteral("WHERE %1 LIKE '%2%' ESCAPE '!'").arg(column, text);
    }
    QString anywhere(const QString &column, const QString &text) const
    {
        if (mainSql->GetConnectionType() == QStringLiteral("Firebird"))
            return QStringLiteral("WHERE %1 CONTAINING '%2'").arg(column, text);
        return QStringLiteral("WHERE (%1 LIKE '%%2%' ESCAPE '!' OR %1 LIKE '%2%' ESCAPE '!' OR %1 LIKE '%2' ESCAPE '!' "
                              "OR %1 LIKE '%%2' ESCAPE '!')")
            .arg(column, text);
    }

    static QString field(DBTable table, const char *key)
    {
        return DBAdapter::getInstance().getFieldName(table, QString::fromLatin1(key));
    }
    static QString qualified(DBTable table, const char *key)
    {
        return DBAdapter::getInstance().getTableName(table) + u'.' + field(table, key);
    }

    QStringList selects;
    TSystemMainForm host;
};
