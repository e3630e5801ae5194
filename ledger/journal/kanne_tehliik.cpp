// The journal-entry module's transaction types and posting descriptions: the
// reading and keeping is ledger/autopost's ContDescLoader, which the module
// makes on first use over the main data module's central and company
// databases.

#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contdescloader.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::journal {

zq::autopost::ContDescLoader& TdmKanne::contDescLoader() {
    if (!m_contDescLoader)
        m_contDescLoader =
            std::make_shared<zq::autopost::ContDescLoader>(m_dm.GetKeskbaas(), m_dm.GetFirmaBaas());
    return *m_contDescLoader;
}

bool TdmKanne::LoadTehLiik(const QString& tehLiikKood) {
    return contDescLoader().LoadTehLiik(tehLiikKood);
}

bool TdmKanne::LoadContDesc(int kontId, int kontOma) {
    return contDescLoader().LoadContDesc(kontId, kontOma);
}

int TdmKanne::GetResOpt(bool adjust) {
    return contDescLoader().GetResOpt(
        GetTehLiikKood(), adjust, [this] { return GetDokSumma(); }, &trKanne());
}

QString TdmKanne::GetTehLiikKood() {
    return QString();
}

zq::Decimal TdmKanne::GetDokSumma() {
    return zq::Decimal();
}

zq::autopost::ContDesc* TdmKanne::LoadedContDesc() {
    return m_contDescLoader ? m_contDescLoader->Description() : nullptr;
}

QString TdmKanne::LoadedContDescName() {
    return m_contDescLoader ? m_contDescLoader->DescriptionName() : QString();
}

void TdmKanne::ForgetContDesc() {
    if (m_contDescLoader)
        m_contDescLoader->ForgetDescription();
}

} // namespace zq::journal
