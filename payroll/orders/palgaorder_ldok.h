#pragma once

#include "payroll/calc/palgadok_ldok.h"

#include <QString>

#include <memory>
#include <vector>

namespace zq::payroll {

class TdmPalgaOrder;

// A standing deduction of a person, as a deduction row of an order picks it.
struct TIsikuKinnipidamine {
    int kinnipidamisedId = 0;
    QString kirjeldus;
    // Whom it is paid to: a person card or a partner, 0 when none.
    int saajaIKId = 0;
    int saajaPartId = 0;
};

// The payroll order as the versioned-document window drives it: the order
// module keeps its head, rows and life-cycle procedures; this module only
// answers the window's protocol with them.
class TdmPalgaOrderDok : public TdmPalgaDokLBaas {
    Q_OBJECT
public:
    explicit TdmPalgaOrderDok(std::unique_ptr<TdmPalgaOrder> order, QObject* owner = nullptr);
    ~TdmPalgaOrderDok() override;

    // ViimaneId: the order id the window opened, or the version the last
    // edit replaced: that order is still this window's.
    TdmPalgaOrder& Order() const { return *m_order; }
    // The latest version of the calculation card with the number (0: none).
    int PalgaAkHeadId(int palgaAkNr);
    // The standing deductions of the order's person.
    std::vector<TIsikuKinnipidamine> IsikuKinnipidamised();

    zq::ui::TLDokState GetState() override;
    bool Open(bool isNew) override;
    bool New() override;
    bool StartEdit() override;
    bool Save() override;
    bool Cancel() override;
    bool DeleteRestore(bool restore) override;

private:
    void meenuta();

    std::unique_ptr<TdmPalgaOrder> m_order;
};

} // namespace zq::payroll
