#pragma once

#include "registers/autopost_ui/fmfirmatehingud.h"

#include <QString>

#include <vector>

namespace zq::test {

// The main window's editors as the transaction-types window calls them:
// each call is noted with its arguments, and so is every menu rebuild.
struct RecordingTehLiikEditors : zq::registers::TTehLiikEditors {
    struct Call {
        QString service;
        int source = 0, id = 0, klass = 0;
        bool operator==(const Call&) const = default;
    };
    bool EditEkraanivorm(int source, int vormId, int dokKlass) override {
        calls.push_back({QStringLiteral("EditEkraanivorm"), source, vormId, dokKlass});
        return true;
    }
    void EditKonteering(int source, int kontId) override {
        calls.push_back({QStringLiteral("EditKonteering"), source, kontId, 0});
    }
    void EditTrykivorm(int source, int vormId, int dokKlass) override {
        calls.push_back({QStringLiteral("EditTrykivorm"), source, vormId, dokKlass});
    }
    void TehLiigidMuutunud() override { ++rebuilds; }

    std::vector<Call> calls;
    int rebuilds = 0;
};

} // namespace zq::test
