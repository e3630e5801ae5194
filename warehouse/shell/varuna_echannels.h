#pragma once

#include "warehouse/echannels/dmearveldajabase.h"
#include "warehouse/echannels/earvechannelfactory.h"

#include <QString>

#include <memory>

namespace zq::maindata {
class TdmMainData;
}

// The warehouse program's e-invoice operators: the channel kinds this build
// carries, registered in one factory, and the one channel registry the
// e-invoice sending and the e-document windows use.
namespace zq::warehouse {

struct TVarunaEChannels {
    zq::echannels::TEArveChannelFactory factory;
    // The e-invoice centre's client of this build; none until its library
    // joins the program (the centre mode then refuses to send).
    std::unique_ptr<zq::einvoice::EInvoiceCentre> centre;
    // Last, so that it goes before what it points at.
    std::unique_ptr<zq::echannels::TdmEArveldajaBase> dmEArveldajaBase;
};

// Registers the concrete operator channels linked into the program (kind 4
// the state e-invoicing service, 5 and 6 the two REST operator accounts).
void registerEArveChannelKinds(zq::echannels::TEArveChannelFactory& factory);

// The registry over the logged-in main data module, its secrets opened with
// the installation's key beside the ini file. No channel is opened yet.
std::unique_ptr<TVarunaEChannels> makeVarunaEChannels(zq::maindata::TdmMainData& mainData,
                                                      const QString& iniFileName);

// The operators' client modules (automation providers) are loaded only from
// the program folder, each after its publisher's signature was checked
// with the key pinned in the ini file ("UpdatePublicKey").
void installProviderFolder(const QString& programDir, const QString& iniFileName);

} // namespace zq::warehouse
