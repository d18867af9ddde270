#pragma once
// Placeholder for the permissions of another mobile platform; it has no operations.
namespace tilehop {

class IosPermissions {};

}  // namespace tilehop
