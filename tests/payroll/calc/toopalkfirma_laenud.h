/*
 * Lets a test stand in for the windows that the payroll module calls, by lending it small objects
 * that pass each call on to a function of the test. A class stores the functions first and then
 * makes its loan from the module and itself, so the lending lasts as long as the object does.
 */
#pragma once

#include "payroll/calc/toopalkfirma.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace zq::test {

// The window sides a test lends the payroll module while it lives, each
// answered by the test's function (none: what the module does without).

class TTestKaardiAknad final : public zq::payroll::TPalgaKaardiAknad {
public:
    // Either function may be empty: the call is then accepted and nothing happens.
    TTestKaardiAknad(zq::payroll::TdmTooPalkFirma& palk, std::function<void(int)> ava,
                     std::function<void(int)> uuenda = {})
        : m_ava(std::move(ava))
        , m_uuenda(std::move(uuenda))
        , m_laen(palk, *this) {}
    void avaKaart(int palgaAkHeadId) override {
        if (m_ava)
            m_ava(palgaAkHeadId);
    }
    void uuendaKaart(int palgaAkHeadId) override {
        if (m_uuenda)
            m_uuenda(palgaAkHeadId);
    }

private:
    std::function<void(int)> m_ava;
    std::function<void(int)> m_uuenda;
    // Declared last on purpose: the loan begins when the functions are already in place and ends
    // before they are destroyed.
    zq::payroll::TTooPalkFirmaLaen<zq::payroll::TPalgaKaardiAknad> m_laen;
};

class TTestHaigusHyvitiseMaksmine final : public zq::payroll::THaigusHyvitiseMaksmine {
public:
    TTestHaigusHyvitiseMaksmine(zq::payroll::TdmTooPalkFirma& palk,
                                std::function<bool(const QString&)> kinnita)
        : m_kinnita(std::move(kinnita))
        , m_laen(palk, *this) {}
    // Calls the function unchecked, so it must not be empty; an empty std::function would throw.
    bool kinnitaMaksmine(const QString& tekst) override { return m_kinnita(tekst); }

private:
    std::function<bool(const QString&)> m_kinnita;
    zq::payroll::TTooPalkFirmaLaen<zq::payroll::THaigusHyvitiseMaksmine> m_laen;
};

class TTestLihtValik final : public zq::payroll::TLihtValik {
public:
    using TVali = std::function<std::optional<QVariant>(zq::db::DataSet& ds, const QString& caption,
                                                        const QString& keyField, const QString& sizeSection)>;
    // Here too the function is required. Its empty optional stands for a cancelled choice.
    TTestLihtValik(zq::payroll::TdmTooPalkFirma& palk, TVali vali)
        : m_vali(std::move(vali))
        , m_laen(palk, *this) {}
    std::optional<QVariant> vali(zq::db::DataSet& ds, const QString& caption, const QString& keyField,
                                 const QString& sizeSection) override {
        return m_vali(ds, caption, keyField, sizeSection);
    }

private:
    TVali m_vali;
    zq::payroll::TTooPalkFirmaLaen<zq::payroll::TLihtValik> m_laen;
};

} // namespace zq::test
