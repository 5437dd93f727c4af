/*
 * Keeps paired key and value lists in a map under rising handles from 1; a freed handle is not
 * given out again.
 */
#include "db/QueryBuilders.h"

int QueryBuilders::create()
{
    const int handle = m_nextHandle++;
    m_builders.emplace(handle, Pairs{});
    return handle;
}

void QueryBuilders::add(int handle, const QString &key, const QString &value)
{
    const auto builder = m_builders.find(handle);
    if (builder == m_builders.end())
        return;
    builder->second.keys << key;
    builder->second.values << value;
}

const QueryBuilders::Pairs *QueryBuilders::find(int handle) const
{
    // Map nodes stay put, so the pointer holds until this handle is freed.
    const auto builder = m_builders.find(handle);
    return builder == m_builders.end() ? nullptr : &builder->second;
}

void QueryBuilders::free(int handle)
{
    m_builders.erase(handle);
}
