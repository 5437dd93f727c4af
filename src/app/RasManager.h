#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The dial-up phone book of the workstation and its two dialogs (a new entry, the properties of
// an entry). Linux has none: the standard back end lists no entries and offers no dialog.
class RasPhoneBook {
public:
    // What asking for one of the dialogs came to.
    enum class DialogCall {
        Unavailable,       // the dial-up library is not there: nothing happened
        Shown,             // the dialog was shown; its outcome is not reported
        EntryPointMissing, // the library lacks the dialog; the system's last error tells why
    };

    virtual ~RasPhoneBook() = default;

    // Whether the workstation has a dial-up service at all; Linux has none.
    virtual bool serviceAvailable() const { return true; }

    // The names of the entries in the phone book's order.
    virtual QStringList entryNames() const = 0;
    virtual DialogCall createEntry(QWidget *parent) = 0;
    virtual DialogCall editEntry(QWidget *parent, const QString &entryName) = 0;

    // The process's phone book.
    static RasPhoneBook &standard();
};

// The dial-up manager: the phone book's entries as they were when it was made.
class TRasManager {
public:
    explicit TRasManager(const RasPhoneBook &phoneBook) : m_names(phoneBook.entryNames()) {}

    int GetCount() const { return static_cast<int>(m_names.size()); }
    QString GetName(int index) const { return m_names.value(index); }
    // -1 when no entry has exactly that name.
    int IndexOf(const QString &name) const { return static_cast<int>(m_names.indexOf(name)); }

private:
    QStringList m_names;
};
