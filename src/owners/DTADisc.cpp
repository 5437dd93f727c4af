/*
 * Holds a transfer file in memory as one A record, a list of C records and one E record, built
 * either from a project file or from a finished file. For a project, the header gives the A
 * record, each transfer line gives a C record and adds to the check sums, and the E record comes
 * last from the count and the sums. Faults in a project do not stop the building: they are
 * gathered as messages, and the records are made all the same. For a finished file, the E record
 * is read before the C records because its count limits them.
 */
#include "owners/DTADisc.h"

#include "app/FileError.h"
#include "owners/DTAChecks.h"
#include "owners/DTASatzA.h"
#include "owners/DTASatzC.h"
#include "owners/DTASatzE.h"
#include "owners/DTAText.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString HeaderSection = QStringLiteral("Header");
const QString DataSection = QStringLiteral("Data");

// A transfer line of the project, each field whole.
struct ProjectTransfer {
    QString recipientBankCode;
    QString recipientAccount;
    QString recipientName;
    QString senderBankCode;
    QString senderAccount;
    QString senderName;
    QString amount;
    QString purpose;
};

// The texts of the record in the characters a bank accepts; the amount is checked as it was typed.
ProjectTransfer splitTransfer(QString line, const QString &delimiter)
{
    ProjectTransfer transfer;
    // The order of this list is the order of the fields in the line. Each call takes one field off
    // the front of line, which is therefore a copy. The last field needs a delimiter behind it
    // too; a field without one stays empty.
    for (QString *field :
         {&transfer.recipientBankCode, &transfer.recipientAccount, &transfer.recipientName, &transfer.senderBankCode,
          &transfer.senderAccount, &transfer.senderName, &transfer.amount, &transfer.purpose})
        *field = TDTADisc::FillInDelimString(line, delimiter, -1);
    for (QString *text : {&transfer.recipientBankCode, &transfer.recipientAccount, &transfer.recipientName,
                          &transfer.senderBankCode, &transfer.senderAccount, &transfer.senderName, &transfer.purpose})
        *text = dtausCharacters(*text);
    return transfer;
}

// The numbers of the "DataN" keys in ascending order, each once; other keys are no transfers.
QList<int> transferNumbers(const IniFile &project)
{
    // At most nine digits, so that the number fits an int. "Data0" and "Data01" do not match.
    static const QRegularExpression dataKey(QStringLiteral("^Data([1-9][0-9]{0,8})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<int> numbers;
    for (const QString &key : project.readSection(DataSection)) {
        const QRegularExpressionMatch match = dataKey.match(key);
        // Keys match in either case, so "Data1" and "data1" would give the same number twice.
        if (match.hasMatch() && !numbers.contains(match.captured(1).toInt()))
            numbers.append(match.captured(1).toInt());
    }
    // Sorted as numbers, "Data10" comes after "Data2".
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString transferFault(int number, const QString &name, const QString &what)
{
    return QStringLiteral("Die Überweisung Nr. %1 (%2) enthält %3.").arg(QString::number(number), name.trimmed(), what);
}

QStringList transferFaults(int number, const ProjectTransfer &transfer)
{
    // Every check runs, so one transfer can yield up to five messages. They must see the whole
    // values: after the cut in recordData an account that is too long would pass.
    QStringList faults;
    const auto fault = [&](const QString &what) { faults.append(transferFault(number, transfer.recipientName, what)); };
    if (!DTAChecks::isBankCode(transfer.recipientBankCode))
        fault(QStringLiteral("eine ungültige Bankleitzahl des Empfängers"));
    if (!DTAChecks::isAccount(transfer.recipientAccount))
        fault(QStringLiteral("eine ungültige Kontonummer des Empfängers"));
    if (!DTAChecks::isBankCode(transfer.senderBankCode))
        fault(QStringLiteral("eine ungültige Bankleitzahl des Auftraggebers"));
    if (!DTAChecks::isAccount(transfer.senderAccount))
        fault(QStringLiteral("eine ungültige Kontonummer des Auftraggebers"));
    if (!DTAChecks::amountCents(transfer.amount))
        fault(QStringLiteral("einen ungültigen Betrag"));
    return faults;
}

TSatzCData recordData(const ProjectTransfer &transfer)
{
    // Each text is cut to the width given here. An amount that fails its check becomes an empty
    // string; transferFaults has reported it by then.
    return TSatzCData{transfer.recipientName.left(27),
                      transfer.recipientAccount.left(10),
                      transfer.recipientBankCode.left(8),
                      QString(),
                      DTAChecks::amountCents(transfer.amount).value_or(QString()),
                      transfer.purpose.left(54),
                      transfer.senderName.left(27),
                      transfer.senderAccount.left(10),
                      transfer.senderBankCode.left(8)};
}

// The check sums of the E record; a value is added only when a bank would accept it.
struct CheckSums {
    // Each sum is empty until its first value is added, and has 17 digits from then on.
    QString amounts;
    QString accounts;
    QString bankCodes;

    void add(const ProjectTransfer &transfer)
    {
        // The checks also protect the sum itself: AddStrings answers text that is not all digits
        // with an empty string, and that would wipe out what was added before.
        if (DTAChecks::isBankCode(transfer.recipientBankCode))
            bankCodes = TDTADisc::AddStrings(bankCodes, TDTASatz::StripZeros(transfer.recipientBankCode));
        if (DTAChecks::isAccount(transfer.recipientAccount))
            accounts = TDTADisc::AddStrings(accounts, TDTASatz::StripZeros(transfer.recipientAccount));
        if (const auto cents = DTAChecks::amountCents(transfer.amount))
            amounts = TDTADisc::AddStrings(amounts, *cents);
    }
};

} // namespace

// The unnamed bool only tells this constructor from the one below, which takes a path as well.
TDTADisc::TDTADisc(const QString &projectFile, bool)
{
    ReadDefFile(projectFile);
}

TDTADisc::TDTADisc(const QString &dtausFile)
{
    readRecords(dtausFile);
}

TDTADisc::~TDTADisc() = default;

int TDTADisc::ReadDefFile(const QString &projectFile)
{
    // Everything from an earlier read is dropped first, so a second call does not append to the
    // old transfers and faults.
    m_satzA.reset();
    m_satzE.reset();
    m_satzC.clear();
    m_faults.clear();

    const IniFile project(projectFile);
    const auto header = [&project](const char *key) {
        return dtaText(project.readString(HeaderSection, QString::fromLatin1(key), {}));
    };
    // Bank name and town are shown and printed, never written into the file.
    const auto recordText = [&header](const char *key) { return dtausCharacters(header(key)); };
    // The delimiter goes through dtaText just as the transfer lines do, and not through
    // dtausCharacters, so that it can still be found in them. If it is empty, no line can be split
    // and each transfer gets all five faults.
    const QString delimiter = header("DataDelim");
    m_bankName = header("BankName");
    m_wohnort = header("Wohnort");
    const QString bankCode = recordText("BLZDiskReceiver");
    const QString account = recordText("KdKto");
    const QString date = recordText("Date");
    if (!DTAChecks::isBankCode(bankCode))
        m_faults.append(QStringLiteral("Die Bankleitzahl des Auftraggebers ist ungültig."));
    if (!DTAChecks::isAccount(account))
        m_faults.append(QStringLiteral("Die Kontonummer des Auftraggebers ist ungültig."));
    if (!DTAChecks::recordDate(date))
        m_faults.append(QStringLiteral("Das Datum des Projekts ist ungültig."));
    m_satzA = std::make_unique<TDTASatzA>(TSatzADataStr{recordText("Marker").left(2), bankCode.left(8),
                                                        recordText("KdName").left(27), date, account.left(10),
                                                        QStringLiteral("1")});

    CheckSums sums;
    for (const int key : transferNumbers(project)) {
        const QString line = dtaText(project.readString(DataSection, QStringLiteral("Data%1").arg(key), {}));
        const ProjectTransfer transfer = splitTransfer(line, delimiter);
        // Transfers are numbered by position, not by key: "Data2" and "Data5" alone become 1 and
        // 2. The fault messages use the same number.
        const int number = static_cast<int>(m_satzC.size()) + 1;
        m_faults.append(transferFaults(number, transfer));
        m_satzC.push_back(std::make_unique<TDTASatzC>(number, recordData(transfer)));
        sums.add(transfer);
    }

    // The record holds 13 digits of the 17-digit sum; what is cut off must be nothing.
    const QString amounts = sums.amounts.isEmpty() ? QString() : sums.amounts.mid(4);
    // The four digits tested are those that mid(4) drops. A sum of 10000000000000 cents or more
    // leaves a digit there and is reported.
    if (!sums.amounts.isEmpty() && !TDTASatz::StripZeros(sums.amounts.left(4)).isEmpty())
        m_faults.append(QStringLiteral("Die Summe der Beträge ist für eine DTA-Datei zu groß."));
    // This has to follow the loop, which fills the list that is counted here and the sums.
    m_satzE = std::make_unique<TDTASatzE>(
        TSatzEData{static_cast<int>(m_satzC.size()), amounts, sums.accounts, sums.bankCodes, true});
    // The result is 1 with or without faults; those are found in m_faults.
    return 1;
}

QString TDTADisc::FillInDelimString(QString &source, const QString &delimiter, int width)
{
    // With ";" as delimiter, "a;b;" returns "a" and leaves "b;" in source. If the delimiter is
    // empty or not found, the result is empty and source stays as it was.
    const qsizetype end = delimiter.isEmpty() ? -1 : source.indexOf(delimiter);
    if (end < 0)
        return {};
    const QString field = source.left(end);
    source.remove(0, end + delimiter.size());
    // A negative width returns the field whole. Otherwise only the result is cut; the whole field
    // has already left source.
    return width < 0 ? field : field.left(width);
}

QString TDTADisc::AddStrings(const QString &a, const QString &b)
{
    constexpr int Width = 17;
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    // An empty string passes and counts as zero, which lets a sum start empty. Text that is too
    // long or not all digits gives an empty result.
    if (a.size() > Width || b.size() > Width || !digits.match(a).hasMatch() || !digits.match(b).hasMatch())
        return {};
    const QString left = a.rightJustified(Width, u'0');
    const QString right = b.rightJustified(Width, u'0');
    QString sum(Width, u'0');
    int carry = 0;
    for (int i = Width - 1; i >= 0; --i) {
        // Added by hand from the right: for 95 + 7, 5 + 7 = 12 writes 2 and carries 1, then 9 + 0
        // + 1 = 10 writes 0 and carries 1, giving 102 with leading zeros. A carry out of the
        // leftmost digit is dropped.
        const int digit = left.at(i).digitValue() + right.at(i).digitValue() + carry;
        sum[i] = QChar(u'0' + digit % 10);
        carry = digit / 10;
    }
    return sum;
}

void TDTADisc::readRecords(const QString &dtausFile)
{
    QFile file(dtausFile);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString message = QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden. %2")
                                    .arg(QDir::toNativeSeparators(dtausFile), file.errorString());
        // The user is told here, before the throw; the exception carries the same text.
        DialogService::instance().messageBox(MessageKind::Plain, message, buttonBit(MessageButton::Ok));
        throw FileError(message);
    }
    m_satzA = std::make_unique<TDTASatzA>(file, dtausFile);
    if (!m_satzA->IsValid()) {
        // Without a valid A record nothing more is read, and the object keeps no records at all.
        m_satzA.reset();
        return;
    }
    m_satzE = std::make_unique<TDTASatzE>(file);
    // A count that is not a number becomes 0, and no transfers are read.
    const int count = m_satzE->count().toInt();
    // A record that cannot be read ends the list, so a damaged or foreign file cannot make the
    // count of its trailer a list of millions of transfers.
    for (int number = 1; number <= count; ++number) {
        // After an early end the list is shorter than the count in the E record.
        auto satzC = std::make_unique<TDTASatzC>(number, file, dtausFile);
        if (!satzC->IsValid())
            break;
        m_satzC.push_back(std::move(satzC));
    }
}

const TDTASatzC *TDTADisc::satzC(int index) const
{
    // The index starts at 1 like the transfer numbers, so 1 is element 0 of the list. The record
    // still belongs to this object, and ReadDefFile destroys it when it reads anew.
    if (index < 1 || index > transferCount())
        return nullptr;
    return m_satzC[static_cast<size_t>(index - 1)].get();
}
