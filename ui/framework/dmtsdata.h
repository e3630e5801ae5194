#pragma once

#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::maindata {
class TdmMainData;
}
namespace zq::ipc {
class TMessageSenderMrlTs;
}

namespace zq::ui {

// What a link lookup found: found is true when either id is above 0.
struct TTsLinkResult {
    bool found = false;
    int infoId = 0;
    int foorumId = 0;
};

// The lookup of the links between the programs' windows and the pieces of
// the staff's information program (central INFO_LINGID_INT with its
// parameters INT_LINK_PARAMS). One instance, dmTsData, lives from the login
// to the end of the program; the program's start-up owns it and hands it to
// the windows through their services.
class TdmTsData : public QObject {
    Q_OBJECT
public:
    // The main data module gives the central database and the user's flag;
    // the link channel the program name and the open company.
    TdmTsData(zq::maindata::TdmMainData& mainData, const zq::ipc::TMessageSenderMrlTs& channel,
              QObject* owner = nullptr);
    ~TdmTsData() override;

    // The signed-in user is an own employee (OMA_TOOTAJA).
    bool IsInUse() const;
    // The first link of this program and company for the action whose
    // parameters include every non-empty line of the list ("NAME=VALUE"; a
    // line without "=" is a name with an empty value). Nothing for an empty
    // action or no list. Database errors reach the caller.
    TTsLinkResult FindLink(const QString& actionId, const QStringList* params, bool primaryOnly);

    // The read-only transaction of the lookups; it stays open between them.
    zq::db::Transaction& trOtsiTSInfo();

private:
    QString buildSql(const QStringList& names, bool primaryOnly) const;

    zq::maindata::TdmMainData& m_mainData;
    const zq::ipc::TMessageSenderMrlTs& m_channel;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::Query> m_sqlOtsijaYld;
};

} // namespace zq::ui
