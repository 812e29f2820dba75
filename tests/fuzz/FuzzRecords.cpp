// Record decoders: any bytes decode; what is encoded from a decoded record has
// the record's length and decodes to a record that encodes the same again.

#include "FuzzInput.h"

#include "store/ExpenseRecord.h"
#include "store/HistoryRecord.h"
#include "store/LandlordRecord.h"
#include "store/OldPropertyRecord.h"
#include "store/PropertyRecord.h"
#include "store/ReminderRecord.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"

using namespace qv;

namespace {

// Short input is padded with NULs, as a partial last record reads.
QByteArray recordBytes(const QByteArray& input, int length) {
    QByteArray bytes = input.left(length);
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

template <class Rec> void roundTrip(const QByteArray& input) {
    const QByteArray encoded = Rec::decode(recordBytes(input, Rec::Length)).encode();
    fuzz::require(encoded.size() == Rec::Length, "encoded record has its length");
    fuzz::require(Rec::decode(encoded).encode() == encoded, "a decoded record encodes the same again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray input = fuzz::bytesOf(data + 1, size - 1);
    switch (data[0] % 8) {
    case 0:
        roundTrip<PropertyRecord>(input);
        break;
    case 1:
        roundTrip<TenantRecord>(input);
        break;
    case 2:
        roundTrip<HistoryRecord>(input);
        break;
    case 3:
        roundTrip<LandlordRecord>(input);
        break;
    case 4:
        roundTrip<ReminderRecord>(input);
        break;
    case 5:
        roundTrip<SupplierRecord>(input);
        break;
    case 6:
        roundTrip<ExpenseRecord>(input);
        break;
    default:
        (void)OldPropertyRecord::decode(recordBytes(input, OldPropertyRecord::Length));
        break;
    }
    return 0;
}
