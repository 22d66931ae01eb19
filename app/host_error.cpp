#include "app/host_error.h"

#include <cerrno>

#include "runtime/errors.h"

namespace {

struct HostFailure {
  int failure;  // errno value
  int number;   // run-time error
};

// The host's reasons, by the kind of failure they stand for:
//   ENOENT                 file not found                    53
//   ENOTDIR, ELOOP         path not found (a part of the path
//                          is no directory, or cannot be followed) 76
//   EMFILE, ENFILE         too many open files               67
//   EACCES, EPERM          access denied                     75
//   EISDIR                 a directory under a table's name:
//                          access denied                     75
//   ENOMEM                 not enough memory                 7
//   EROFS                  medium write-protected            70
//   EIO                    read fault                        72
//   ENXIO, ENODEV          a device file with no device behind
//                          it: unknown unit                  57
//   anything else          a failure without a number        51
// The host has no failure for "drive not ready" (71): a drive that is not
// ready reports EIO like any other fault of the medium.
constexpr HostFailure kHostFailures[] = {
    {ENOENT, kErrorFileNotFound},     {ENOTDIR, kErrorPathNotFound},
    {ELOOP, kErrorPathNotFound},      {EMFILE, kErrorTooManyFiles},
    {ENFILE, kErrorTooManyFiles},     {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},      {EISDIR, kErrorAccessDenied},
    {ENOMEM, kErrorNoMemory},         {EROFS, kErrorWriteProtected},
    {EIO, kErrorDeviceIo},            {ENXIO, kErrorDeviceFault},
    {ENODEV, kErrorDeviceFault},
};

}  // namespace

int hostErrorNumber(int failure) {
  for (const HostFailure& known : kHostFailures)
    if (known.failure == failure) return known.number;
  return kErrorHostFailure;
}
