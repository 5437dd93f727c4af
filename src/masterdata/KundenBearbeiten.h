#pragma once

#include "masterdata/GuestListQuery.h"
#include "masterdata/GuestListServices.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TKundenBearbeiten;
}
class SearchListFrame;

// The guest list, a frame of the dialog host: finds guests by typing, opens one in the guest
// editor, creates one, deletes one to whom no booking refers, changes a guest's status and hands
// one to a document template. The new-booking dialog uses it as its guest chooser; columns 1, 2
// and 6 (name, first name, id) are what the chooser's caller reads.
class TKundenBearbeiten : public QWidget {
    Q_OBJECT
public:
    TKundenBearbeiten(const GuestListServices &services, QWidget *owner = nullptr);
    ~TKundenBearbeiten() override;

    void Reload();
    void EditCustomer(int id);

    // The button "Bearbeiten", the popup entry and the host's "Ok". Like every command that reads
    // the current row's id, it raises IntegerConversionError where column 6 holds no number.
    void Bearbeiten1Click();
    void Button3Click();
    void Lschen1Click();
    void Status1Click();
    void btnPrintClick();
    // Clicks the host's "Ok" where the list serves as a chooser.
    void ChooseDblClick();
    // The chooser: no document button, a double click confirms the host.
    void useAsChooser();

    bool noHits() const;
    // The current row's cells, or empty texts without one.
    QStringList currentRow() const;

private:
    void CustomersCellDblClick();
    int currentGuest() const;

    std::unique_ptr<Ui::TKundenBearbeiten> m_ui;
    GuestListServices m_services;
    GuestListQuery m_query;
    SearchListFrame *m_search;
    bool m_selectNewest = false;
    bool m_chooser = false;
};
