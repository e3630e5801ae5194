/*
 * Adapts the asset card module to the document interface the window's base works with. Calls are
 * passed to the owned card, whose state is translated on request and not stored here. The
 * operations return true once the card's call has returned; only a restore is turned down.
 */
#include "assets/card_ui/pohivarakaartdok.h"

#include "assets/data/dmpohivarakaart.h"

namespace zq::assets {

using zq::ui::TLDokState;

TdmPohiVaraKaartDok::TdmPohiVaraKaartDok(std::unique_ptr<TdmPohiVaraKaart> kaart, QObject* owner)
    : TdmLBaasData(owner)
    , m_kaart(std::move(kaart)) {}

TdmPohiVaraKaartDok::~TdmPohiVaraKaartDok() = default;

// Closed has no counterpart and leaves the switch to become None.
TLDokState TdmPohiVaraKaartDok::GetState() {
    switch (m_kaart->GetState()) {
    case TPvAktState::Saved:
        return TLDokState::Saved;
    case TPvAktState::Editing:
        return TLDokState::Editing;
    case TPvAktState::Deleted:
        return TLDokState::Deleted;
    case TPvAktState::New:
        return TLDokState::New;
    case TPvAktState::Closed:
        break;
    }
    return TLDokState::None;
}

bool TdmPohiVaraKaartDok::Open(bool /*isNew*/) {
    m_kaart->Open(m_pvId);
    return true;
}

bool TdmPohiVaraKaartDok::StartEdit() {
    m_kaart->StartEdit();
    return true;
}

bool TdmPohiVaraKaartDok::Save() {
    m_kaart->Save();
    return true;
}

bool TdmPohiVaraKaartDok::Cancel() {
    m_kaart->Cancel();
    return true;
}

// A restore returns false before the card is touched.
bool TdmPohiVaraKaartDok::DeleteRestore(bool restore) {
    if (restore)
        return false;
    m_kaart->Delete();
    return true;
}

} // namespace zq::assets
