#pragma once
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the object manager; it has no members.
class CObject : public Orvane::Common::Contract<CObject> {};

} // namespace Tessel::Aeonfold
