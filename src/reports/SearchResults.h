#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

// The result area of the report form: a row of owner-drawn tabs, each standing for a result's
// list view, which fills the area below the tabs. A press on a tab selects it at once; which list
// view is in front is left to the form, which decides at the release. Tabs with the close mark
// "[X]" draw a picture in its place.
class TSearchResults : public QWidget {
    Q_OBJECT
public:
    explicit TSearchResults(QWidget *parent = nullptr);

    int count() const { return static_cast<int>(m_tabs.size()); }
    QString tabText(int index) const;
    // The list view stored with the tab; null for an index without tab.
    QWidget *tabView(int index) const;
    // -1 when no tab is selected.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    void addTab(const QString &text, QWidget *view);
    // The text drawn for the tab: its caption where one is set, else its text without the mark.
    // The text stays the tab's key, by which its list and its print variables are found.
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString &caption);
    // Removes the tab and hands its list view back.
    QWidget *removeTab(int index);

    // -1 beside all tabs.
    int tabAt(const QPoint &point) const;
    QRect tabRect(int index) const;
    // The width of the tab's text without its mark, in the control's font.
    int shownTextWidth(int index) const;
    // Where the list views stand.
    QRect clientRect() const;
    // Gives a list view the client area.
    void placeView(QWidget *view) const;

    // The close marks of the selected and of the other tabs.
    void setCloseMarks(const QPixmap &selected, const QPixmap &other);

signals:
    void mouseDown(const QPoint &point);
    void mouseUp(const QPoint &point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Tab {
        QString text;
        QPointer<QWidget> view;
        QString caption;
    };

    void drawTab(QPainter &painter, int index, const QRect &rect, bool selected) const;

    QList<Tab> m_tabs;
    int m_current = -1;
    QPixmap m_selectedMark;
    QPixmap m_otherMark;
};
