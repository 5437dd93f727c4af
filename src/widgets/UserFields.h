#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>

class QLineEdit;
class QWidget;

// The panel of user-added fields in an editor: a scrolling column of labelled one-line edits on
// a host panel, read and written by the field's key (case not regarded; with a key added twice
// the first field counts). It knows no database: the form binding fills and reads it.
// The object and its host may be destroyed in either order.
class TUserFields {
public:
    static constexpr int FieldHeight = 65;
    static constexpr int EditLeft = 15;
    static constexpr int EditTop = 25;
    // The edits are as wide as the host at the time of adding, less this margin.
    static constexpr int EditMargin = 45;

    explicit TUserFields(QWidget *hostPanel);
    ~TUserFields();
    TUserFields(const TUserFields &) = delete;
    TUserFields &operator=(const TUserFields &) = delete;

    // The scrolling frame filling the host; call once before adding fields.
    void createFrame();
    QScrollArea *frame() const { return m_frame; }

    // A field at the bottom of the column: a panel named "ID_MID00_UID", ten digits, "_" and three
    // digits, holding the edit "EDUserField" + the panel's name labelled with the caption and ":".
    void addField(const QString &key, const QString &caption, const QString &text);

    // Nothing happens, and "" is read, for a key without a field.
    void setValue(const QString &key, const QString &text);
    QString getValue(const QString &key) const;

private:
    struct Field {
        QString key;
        QPointer<QWidget> panel;
    };

    QLineEdit *findEdit(const QString &key) const;
    QString newPanelName() const;

    QPointer<QWidget> m_host;
    QPointer<QScrollArea> m_frame;
    QList<Field> m_fields; // in the order of adding
};
