#pragma once

#include <memory>

namespace zq::orders {
class TArveValjund;
}
namespace zq::net {
struct SmtpLogin;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The output (print, PDF files, mail) of documents a run confirms, over the
// main window's printer and folder choice; null before a company is open. A
// password typed at the mail prompt stays in login for the caller's later
// runs.
std::unique_ptr<zq::orders::TArveValjund> makeArveValjund(TMainLaduWindow& main, zq::net::SmtpLogin& login);

} // namespace zq::warehouse::shell
