#pragma once

#include "registers/service_hosts.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class MemDataSet;
}

namespace zq::registers {

// The business register's name autocomplete: a typed company name, or its
// beginning, gives the matching companies with their registry codes in
// cdsResult (nimi, ariregistri_kood). From 30 August 2021 on the register's
// JSON API is asked, before that its older endpoint.
class TdmAriregAutoCompleter : public QObject {
    Q_OBJECT
public:
    using TodayProvider = std::function<QDate()>;

    // today defaults to the local date; tests pass their own day.
    explicit TdmAriregAutoCompleter(TOutsideServiceHosts hosts = {}, TodayProvider today = {},
                                    QObject* parent = nullptr);
    ~TdmAriregAutoCompleter() override;

    // One row per company found, the cursor on the first; an empty dataset
    // when nothing was found. The same text as the last answered one makes no
    // request. A transport failure throws the transport's text, a reply that
    // cannot be read "Bad JSON", "Bad/unexpected JSON" or "Unexpected JSON";
    // the dataset is empty then.
    zq::db::MemDataSet* Search(const QString& text);

    zq::db::MemDataSet* cdsResult() const { return m_result.get(); }
    const QString KeyFieldName;
    const QString NameFieldName;

private:
    void fill(const QString& text);

    TOutsideServiceHosts m_hosts;
    TodayProvider m_today;
    std::unique_ptr<zq::db::MemDataSet> m_result;
    QString m_rememberedText;
};

// The first day of the JSON API.
inline QDate ariregJsonApiFrom() {
    return QDate(2021, 8, 30);
}

} // namespace zq::registers
