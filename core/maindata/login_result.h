#pragma once

namespace zq::maindata {

// What a login answers, numbered as the programs and the command mode know
// it. Any other number is a failure of no known kind.
enum class LoginResult : int { Ok = 0, TechnicalError = 1, UnknownUser = 2, DatabasePathNotSet = 3 };

} // namespace zq::maindata
