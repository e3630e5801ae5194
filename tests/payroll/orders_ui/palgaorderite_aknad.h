/*
 * Stands in for the main window behind three payroll order interfaces, so a test can run one of
 * those windows alone and see what it asks for. A window calls an interface method, the override
 * passes the arguments to the std::function beside it, and the test's lambda records them or gives
 * the answer. The structs share no state. A lambda that captures a test's locals by reference must
 * not be called after those locals are gone.
 */
#pragma once

#include "payroll/orders_ui/fmpalgaorderid.h"
#include "payroll/orders_ui/fmtuletamaksmised.h"
#include "payroll/orders_ui/fmtuletapalgaorderid.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <utility>

namespace zq::test {

// The main window's side of the payroll orders' windows as a test scripts
// it: each call the function the test sets; unset, the call does nothing
// (or chooses nothing).
struct ScriptedTuletusAknad : zq::payroll::TTuletusAknad {
    std::function<void(int palgaorderiHeadId)> palgaOrder;
    std::function<void()> palgaOrderid;
    std::function<void(int iKId, int versioon)> isikuKaart;
    // Both take a card's head id: kaart is called to open the card, kaartUuendatud to refresh it.
    std::function<void(int palgaAkHeadId)> kaart, kaartUuendatud;
    std::function<std::pair<int, QString>(int praegune)> periood;
    std::function<bool(QLineEdit&)> kuupaev;

    void avaPalgaOrder(int id) override {
        if (palgaOrder)
            palgaOrder(id);
    }
    void uuendaPalgaOrderid() override {
        if (palgaOrderid)
            palgaOrderid();
    }
    void avaIsikuKaart(int iKId, int versioon) override {
        if (isikuKaart)
            isikuKaart(iKId, versioon);
    }
    void avaPalgaArvestKaart(int id) override {
        if (kaart)
            kaart(id);
    }
    void uuendaPalgaArvestKaart(int id) override {
        if (kaartUuendatud)
            kaartUuendatud(id);
    }
    std::pair<int, QString> valiPalgaPeriood(int praegune) override {
        // Unset, the answer is period id 0 with an empty name.
        return periood ? periood(praegune) : std::pair<int, QString>{0, {}};
    }
    // The function is tested before it is called because calling an empty std::function throws. It
    // gets the edit by reference, so it can write the date itself before returning true.
    bool valiKuupaev(QLineEdit& edit) override { return kuupaev && kuupaev(edit); }
};

struct ScriptedMaksmisteAknad : zq::payroll::TMaksmisteAknad {
    std::function<void(int palgaorderiHeadId)> palgaOrder, palgaOrderUuendatud;
    std::function<void(int iKId, int versioon)> isikuKaart;
    std::function<void()> palgaOrderid;

    void avaPalgaOrder(int id) override {
        if (palgaOrder)
            palgaOrder(id);
    }
    void avaIsikuKaart(int iKId, int versioon) override {
        if (isikuKaart)
            isikuKaart(iKId, versioon);
    }
    void uuendaPalgaOrder(int id) override {
        if (palgaOrderUuendatud)
            palgaOrderUuendatud(id);
    }
    void uuendaPalgaOrderid() override {
        if (palgaOrderid)
            palgaOrderid();
    }
};

// Opening an order carries a version here, so palgaOrder takes two arguments, unlike its namesakes
// above.
struct ScriptedPalgaOrderideAknad : zq::payroll::TPalgaOrderideAknad {
    std::function<void(int palgaorderiHeadId, int versioon)> palgaOrder;
    std::function<void(int palgaorderiHeadId)> palgaOrderUuendatud;

    void avaPalgaOrder(int id, int versioon) override {
        if (palgaOrder)
            palgaOrder(id, versioon);
    }
    void uuendaPalgaOrder(int id) override {
        if (palgaOrderUuendatud)
            palgaOrderUuendatud(id);
    }
};

} // namespace zq::test
