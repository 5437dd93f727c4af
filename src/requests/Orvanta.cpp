#include "requests/Orvanta.h"

#include "app/Globalvars.h"
#include "app/ProgressForm.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/AppPaths.h"
#include "platform/DialogService.h"
#include "requests/VacancyFileWriter.h"

#include <QFileInfo>
#include <QListWidget>

namespace {

KxSQL *instanceConnection = nullptr;

} // namespace

Orvanta::Orvanta(KxSQL &sql, IdSource &ids, const WorkstationSettings &settings)
    : m_sql(sql), m_ids(ids), m_settings(settings), m_progressWindow(std::make_unique<TProgressForm>())
{
}

Orvanta::~Orvanta() = default;

Orvanta &Orvanta::getInstance()
{
    // Never destroyed: its window must not outlive the application object, so it is left to the
    // end of the process. A link asked for before the main window named its component works on
    // one without connection, whose statements fail.
    static KxSQL *const unconnected = instanceConnection ? nullptr : new KxSQL();
    static Orvanta *const instance =
        new Orvanta(instanceConnection ? *instanceConnection : *unconnected, NetControl::getInstance(), AppSettings);
    return *instance;
}

void Orvanta::setInstanceConnection(KxSQL *mainSql)
{
    instanceConnection = mainSql;
}

void Orvanta::log(const QString &text)
{
    m_progressWindow->ListView()->addItem(text);
}

void Orvanta::createVacancyFile(int64_t windowStart, int64_t windowEnd)
{
    const QString name = m_settings.orvantaVakanzenName;
    if (name.isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Error,
                                             QStringLiteral("Vakanz-Dateiname wurde nicht angegeben!"),
                                             buttonBit(MessageButton::Ok));
        return;
    }
    const QString fileName = vacancyFolder() + u'/' + name;
    VacancyFileWriter(m_sql, DBAdapter::getInstance()).write(fileName, windowStart, windowEnd);
    log(QFileInfo::exists(fileName) ? QStringLiteral("Vakanzdatei %1 erstellt.").arg(name)
                                    : QStringLiteral("Vakanzdatei %1 nicht erstellt!").arg(name));
}

RequestImport Orvanta::importRequestFile(const QString &fileName)
{
    return RequestFileImporter(m_sql, m_ids, DBAdapter::getInstance()).import(fileName);
}

QString Orvanta::vacancyFolder() const
{
    const QString local = m_settings.orvantaVakanzenPathLocal;
    return local.isEmpty() ? AppPaths::tmpFolder() : AppPaths::resolve(local);
}
