/*
 * Answers the document window's protocol by passing each call to the owned card module. After New,
 * StartEdit, Save, Cancel and DeleteRestore, the card id the module then holds is handed to
 * jataMeelde, even when the module answered false. Open leaves the remembered id alone.
 */
#include "payroll/calc/palgaarvestkaart_ldok.h"

#include "payroll/calc/palgaarvestkaart.h"

namespace zq::payroll {

TdmPalgaArvestKaartDok::TdmPalgaArvestKaartDok(std::unique_ptr<TdmPalgaArvestKaart> kaart, QObject* owner)
    : TdmPalgaDokLBaas(owner)
    , m_kaart(std::move(kaart)) {
    setObjectName(QStringLiteral("dmPalgaArvestKaartDok"));
}

TdmPalgaArvestKaartDok::~TdmPalgaArvestKaartDok() = default;

zq::ui::TLDokState TdmPalgaArvestKaartDok::GetState() {
    if (!m_kaart->IsOpen())
        return zq::ui::TLDokState::None;
    const TPalgaAkHead& h = m_kaart->Head();
    // State 0 alone does not tell a confirmed card, so the card is asked as well; other states
    // pass through by number.
    if (h.state == 0 && m_kaart->IsKinnitatud())
        return zq::ui::TLDokState(KinnitatudState);
    return zq::ui::TLDokState(h.state);
}

void TdmPalgaArvestKaartDok::meenuta() {
    jataMeelde(m_kaart->PalgaAkHeadId);
}

bool TdmPalgaArvestKaartDok::Open(bool isNew) {
    m_kaart->Open(isNew);
    return true;
}

bool TdmPalgaArvestKaartDok::New() {
    m_kaart->New();
    meenuta();
    return true;
}

bool TdmPalgaArvestKaartDok::StartEdit() {
    const bool ok = m_kaart->StartEdit();
    meenuta();
    return ok;
}

bool TdmPalgaArvestKaartDok::Save() {
    m_kaart->Save();
    // The id is remembered before the card is opened again.
    meenuta();
    // The saved version is read back as the database keeps it.
    m_kaart->Open();
    return true;
}

bool TdmPalgaArvestKaartDok::Cancel() {
    const bool ok = m_kaart->Cancel();
    meenuta();
    return ok;
}

bool TdmPalgaArvestKaartDok::DeleteRestore(bool restore) {
    const bool ok = m_kaart->Delete(restore);
    meenuta();
    return ok;
}

} // namespace zq::payroll
