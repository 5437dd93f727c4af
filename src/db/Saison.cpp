#include "db/Saison.h"

#include "platform/CivilTime.h"

int TSaison::getYear() const
{
    return civilDate(start).year();
}

int TSaisonList::addSaison(std::unique_ptr<TSaison> season)
{
    m_items.push_back(std::move(season));
    return getCount() - 1;
}
