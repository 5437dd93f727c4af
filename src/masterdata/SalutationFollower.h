#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

// Keeps a form's letter salutation with its title and name: entering the empty field (or the
// form's OK) fills in the proposal, and while the field shows the proposal unchanged, a change of
// title or name renews it. A salutation typed by hand, or loaded with the record, stays.
class SalutationFollower : public QObject {
    Q_OBJECT
public:
    using Proposal = std::function<QString(const QString &title, const QString &name)>;

    SalutationFollower(QComboBox &title, QLineEdit &name, QLineEdit &salutation, Proposal proposal);

    // Fills an empty salutation with the proposal.
    void propose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void show();

    QComboBox &m_title;
    QLineEdit &m_name;
    QLineEdit &m_salutation;
    Proposal m_proposal;
    std::optional<QString> m_proposed; // the salutation last proposed
};
