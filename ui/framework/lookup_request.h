#pragma once

#include <QString>

#include <optional>

namespace zq::db {
class Transaction;
}

namespace zq::ui {

// One look-up by kind: what the caller gives and what the look-up hands back
// (the chosen key in result, empty when nothing was chosen).
struct LookupRequest {
    int kind = 0;
    QString searchText;
    zq::db::Transaction* transaction = nullptr;
    int contextId = 0; // in and out
    QString name;      // out
    bool forceList = false;
    bool keyIsCode = false;
    QString extra1, extra2, extra3;     // in and out
    std::optional<QString> contextText; // in and out, when given
    QString detail;
    QString result; // out
};

// The program's lookup broker as the windows of the framework reach it (the
// broker's own library sits above the framework). The start-up hands it to
// the windows in their services set.
class KindLookup {
public:
    virtual ~KindLookup() = default;
    // Finds a record of the kind; answers the trimmed key (also in
    // request.result), empty when nothing was chosen.
    virtual QString LookupByKind(LookupRequest& request) = 0;
};

} // namespace zq::ui
