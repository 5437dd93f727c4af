/*
 * Keeps the services catalogue in memory as a vector whose entries each own one service beside its
 * key. Add asks FindEqual first, so through it no two services with equal name, unit and price get
 * in. Removal goes either by key or by address, and it destroys the service, so pointers from Get
 * or FindEqual are dead afterwards.
 */
#include "db/Leistungen.h"

#include <algorithm>

std::unique_ptr<TLeistung> CreateLeistung(int ID, const QString &GROUP, const QString &NAME, const QString &DESCRIPTION,
                                          const QString &CHUNKS, bool AUTO, float COSTS, float TAX, bool MULTIPLICATION)
{
    auto service = std::make_unique<TLeistung>();
    service->ID = ID;
    service->GROUP = GROUP;
    service->NAME = NAME;
    service->DESCRIPTION = DESCRIPTION;
    service->CHUNKS = CHUNKS;
    service->AUTO = AUTO;
    service->COSTS = COSTS;
    service->TAX = TAX;
    service->MULTIPLICATION = MULTIPLICATION;
    return service;
}

TLeistung *TLeistungen::Get(int index) const
{
    return index >= 0 && index < Count() ? m_entries[index].service.get() : nullptr;
}

int TLeistungen::Clear()
{
    const int count = Count();
    m_entries.clear();
    return count;
}

const TLeistung *TLeistungen::FindEqual(const QString &NAME, const QString &CHUNKS, float COSTS) const
{
    const auto equal = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &entry) {
        // The name is compared with case, unlike the key in Remove, and the price exactly, as
        // float against float.
        return entry.service->NAME == NAME && entry.service->CHUNKS == CHUNKS && entry.service->COSTS == COSTS;
    });
    return equal == m_entries.end() ? nullptr : equal->service.get();
}

bool TLeistungen::Add(const QString &key, std::unique_ptr<TLeistung> service)
{
    // The service is read before it is stored, so it must not be null.
    if (FindEqual(service->NAME, service->CHUNKS, service->COSTS))
        return false;
    m_entries.push_back(Entry{key, std::move(service)});
    return true;
}

void TLeistungen::Remove(const QString &key)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&key](const Entry &candidate) {
        return candidate.key.compare(key, Qt::CaseInsensitive) == 0;
    });
    if (entry != m_entries.end())
        m_entries.erase(entry);
}

void TLeistungen::RemoveItem(const TLeistung *service)
{
    // Only the address is compared; the pointer passed in is not dereferenced.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [service](const Entry &candidate) { return candidate.service.get() == service; });
    if (entry != m_entries.end())
        m_entries.erase(entry);
}
