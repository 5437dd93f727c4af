/*
 * Passes a result list on to printing. A search stores its title, type and criteria as variables
 * in a group named after the result; the print command adds the contents of the selected tab's
 * list to that group, has a document chosen for the stored type and prints it. The group is found
 * again through the tab's text without its close mark, so that text must stay equal to the name
 * used by the search.
 */
#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "documents/DocumentChooser.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "reports/ResultListView.h"
#include "reports/ResultPrinting.h"
#include "reports/SearchResults.h"
#include "ui_SucheNew.h"

namespace {

QString dateText(const QString &seconds)
{
    // A text that is no integer, such as the empty one of an unset period, counts as 0 seconds.
    return shortDateText(civilDate(SafeStrToInt64(seconds, 0)));
}

} // namespace

void TSucheNew::setSearchVariables(const QString &group, const QString &title, const QString &type)
{
    using namespace ResultPrinting;
    IDocumentService &documents = *m_services.documents;
    documents.addValue(group, SearchTitle, title);
    documents.addValue(group, SearchType, type);
    QString from;
    QString to;
    // The period is read from the form once more, so it fits the result only while the date
    // controls are unchanged since the search read them.
    getSearchPeriod(from, to);
    documents.addValue(group, SearchFrom, dateText(from));
    documents.addValue(group, SearchTo, dateText(to));
    if (m_ui->rbAppartment->isChecked())
        documents.addValue(group, SearchRentObjectGroup, m_ui->cbAppartmentGroup->currentText());
    if (m_ui->rbOwner->isChecked())
        documents.addValue(group, SearchOwner, m_ui->cbOwnerGroup->currentText());
}

QString TSucheNew::stripCloseMark(const QString &title)
{
    return ResultPrinting::stripCloseMark(title);
}

void TSucheNew::btnPrintClick()
{
    const TSearchResults &results = *m_ui->SearchResults;
    const int index = results.currentIndex();
    if (index < 0)
        return;
    const auto *view = qobject_cast<const TResultListView *>(results.tabView(index));
    if (!view || view->topLevelItemCount() == 0)
        return;
    IDocumentService &documents = *m_services.documents;
    const QString group = stripCloseMark(results.tabText(index));
    ResultPrinting::writeListVariables(documents, group, view->table());
    const QString type = documents.getValue(group, ResultPrinting::SearchType);
    int copies = 0;
    // Without a stored type the chooser is not opened; this ends in the message below, just as an
    // empty path from the chooser does.
    const QString path =
        type.isEmpty() ? QString() : DocumentChooser(m_services.sql, this).chooseDocument(type, copies);
    if (path.isEmpty()) {
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Druck nicht möglich, es wurde kein passendes Dokument \ngefunden."),
            buttonBit(MessageButton::Ok));
        return;
    }
    documents.printList(path, group, copies);
}
