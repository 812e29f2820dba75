// Money text: any text reads as a number, and the two-decimal text of a finite
// amount reads back as the amount rounded to the cent.

#include "FuzzInput.h"

#include "store/Numbers.h"

#include <cmath>

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const double value = leadingNumber(fuzz::textOf(data, size));
    const QString text = moneyText(value);
    (void)moneyText(static_cast<float>(value));
    (void)lineTotal(value, value);
    (void)shortestText(value);
    if (std::isfinite(value) && std::fabs(value) < 1e12)
        fuzz::require(leadingNumber(text) == moneyValue(value), "money text reads back as its value");
    return 0;
}
