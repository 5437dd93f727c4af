#pragma once

#include "widgets/FieldDef.h"
#include "widgets/StringGrid.h"

class GridCellEditor;

// A string grid whose columns are described by field definitions: the title row shows their
// names; a Boolean column shows check boxes that a click toggles ("1" ticked, anything else
// not; a toggle writes "1" or "0"); an Unknown column is edited in place through an edit laid
// over the cell; a read-only column cannot be selected; a fixed one is painted like a fixed
// column. Row 0 is never selected. The column count always equals the number of definitions.
// Used for the lists of extra charges and discounts with their value and check columns.
class TCheckStringGrid : public StringGrid {
    Q_OBJECT
public:
    explicit TCheckStringGrid(QWidget *parent = nullptr);
    ~TCheckStringGrid() override;

    // Whether a Boolean cell's text shows a ticked box.
    static bool isTicked(const QString &text);

    const QList<FieldDef> &fields() const { return m_fields; }
    // The definition of the column, or nullptr beyond the last one.
    const FieldDef *field(int col) const;
    // One column per definition (one "Col0" for an empty list).
    void setFields(const QList<FieldDef> &fields);
    void setField(int col, const FieldDef &field);
    // Keeps the existing definitions, adds Unknown ones named "Col" and their position, or drops
    // the last ones.
    void setColCount(int count) override;

    // The cell the in-place edit lies over, {-1, -1} while nothing is edited.
    GridCoord editedCell() const { return m_editedCell; }
    QLineEdit *cellEditor() const;
    bool commitOpenEditor() override;

    // A form's own handling of a mouse press (and of a double click's second press) in place of
    // the check-box toggling; it runs before the press moves the current cell. An empty handler
    // brings the toggling back.
    using MouseDownHandler = std::function<void(QMouseEvent &event)>;
    void setMouseDownHandler(MouseDownHandler handler) { m_onMouseDown = std::move(handler); }

signals:
    // A cell's text was changed by editing (at the end of the editing, also when the text stayed
    // the same) or by a click on a check box.
    void cellDataChanged(int col, int row, const QString &text);

protected:
    bool selectCell(int col, int row) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool isTextColumn(int col) const;
    void layEditorOver(const GridCoord &cell, bool withFocus);
    // Takes the edit's text into its cell; false when the cell refused it.
    bool onEditExit();
    void toggleCheckUnder(const QPoint &viewportPos);
    void showFieldNames();

    QList<FieldDef> m_fields;
    GridCellEditor *m_editor;
    GridCoord m_editedCell;
    MouseDownHandler m_onMouseDown;
};
