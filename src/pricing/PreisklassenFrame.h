#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TPreisklassenFrame;
}
class DBAdapter;
class IdSource;
class KxSQL;
class PriceClassList;
class QMenu;

// What the list hands the price-class editor: its window texts and the class to edit.
struct PriceClassEditRequest {
    QString windowCaption;
    QString headerCaption;
    QString headerComment;
    QString name;
    int mode = 1; // 1 new class, 3 existing class, 4 existing special class
    int priceClassId = 0;
    bool nameReadOnly = false;
};
// Opens the editor modally in a host of its own and returns when it is closed.
using PriceClassEditorOpener = std::function<void(const PriceClassEditRequest &)>;

// The price-class list: lists, creates, renames and deletes price classes and opens each in the
// editor. Every command reloads the list from the database.
class TPreisklassenFrame : public QWidget {
    Q_OBJECT
public:
    TPreisklassenFrame(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, PriceClassEditorOpener openEditor,
                       QWidget *owner = nullptr);
    ~TPreisklassenFrame() override;

    void loadList();
    // The settings that ask before a deletion.
    void setAskBeforeDelete(bool askBefore, bool askPriceClass);
    QMenu *PopupMenu1() const { return m_popupMenu; }

public slots:
    void Hinzufgen1Click();
    void Bearbeiten1Click();
    void Umbenennen1Click();
    void Lschen1Click();
    void ListView1DblClick();

private:
    void buildPopupMenu();
    int selectedRow() const;

    std::unique_ptr<Ui::TPreisklassenFrame> m_ui;
    std::unique_ptr<PriceClassList> m_list;
    PriceClassEditorOpener m_openEditor;
    QMenu *m_popupMenu = nullptr;
    bool m_askBefore = false;
    bool m_askPriceClass = false;
};
