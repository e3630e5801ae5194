#pragma once

#include "ledger/partners/partnerdata_host.h"

#include <functional>

namespace zq::test {

// The program's side of the partner module with the answers a test gives:
// what a test leaves empty answers as a program without that part.
class TestPartnerDataHost : public zq::partners::TPartnerDataHost {
public:
    std::function<bool(zq::db::Field& field, const QString& text)> lookupForField;

    bool LookupForField(zq::db::Field& field, const QString& text) override {
        return lookupForField ? lookupForField(field, text) : TPartnerDataHost::LookupForField(field, text);
    }
};

} // namespace zq::test
