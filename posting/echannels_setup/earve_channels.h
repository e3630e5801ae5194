#pragma once

#include "posting/echannels/dmearveldajabase.h"
#include "posting/echannels/earvechannelfactory.h"
#include "posting/echannels_operators/dmeakerp.h"

#include <QString>

#include <memory>

namespace zq::maindata {
class TdmMainData;
}

// A program's e-invoice operators: the channel kinds this build carries,
// registered in one factory, the e-invoice centre's client, and the one
// channel registry the e-invoice sending, the e-document windows and the
// received e-invoices use. Each program's start-up owns one.
namespace zq::echannels {

struct TEArveChannels {
    TEArveChannels() = default;
    TEArveChannels(const TEArveChannels&) = delete;
    TEArveChannels& operator=(const TEArveChannels&) = delete;
    // The registry first, then the centre, then the PDFs the centre points
    // at: nothing outlives what it uses.
    ~TEArveChannels();

    zq::echannels::TEArveChannelFactory factory;
    // The PDFs waiting for the next batch to the e-invoice centre.
    std::unique_ptr<zq::echannels::TEakErpPendingPdfs> pendingPdfs;
    // The e-invoice centre as the sending sees it: one client per batch,
    // made from the open company's settings.
    std::unique_ptr<zq::einvoice::EInvoiceCentre> centre;
    // The registry's secrets opened with the installation's key.
    std::unique_ptr<zq::echannels::TEArveRegistryProgram> secrets;
    std::unique_ptr<zq::echannels::TdmEArveldajaBase> dmEArveldajaBase;
};

// Registers the concrete operator channels linked into the program: kind 4
// the state e-invoicing service (its message namespace and default endpoint
// from the central settings), 5 and 6 the two REST operator accounts.
// trustedCaFile: the certificates trusted for the operators instead of the
// system's store (empty: the system's).
void registerEArveChannelKinds(zq::echannels::TEArveChannelFactory& factory,
                               zq::maindata::TdmMainData& mainData, const QString& trustedCaFile = {});

// The registry over the logged-in main data module, its secrets opened with
// the installation's key beside the ini file. No channel is opened yet.
std::unique_ptr<TEArveChannels> makeEArveChannels(zq::maindata::TdmMainData& mainData,
                                                  const QString& iniFileName,
                                                  const QString& trustedCaFile = {});

// The operators' client modules (automation providers) are loaded only from
// the program folder, each after its publisher's signature was checked
// with the key pinned in the ini file ("UpdatePublicKey").
void installProviderFolder(const QString& programDir, const QString& iniFileName);

} // namespace zq::echannels
