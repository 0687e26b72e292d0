#include "mediaconvert/video/CNumericLocaleScope.h"

#include <locale.h>

CNumericLocaleScope::CNumericLocaleScope() : cLocale_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))) {
  if (cLocale_) previous_ = uselocale(cLocale_);
}

CNumericLocaleScope::~CNumericLocaleScope() {
  if (!cLocale_) return;
  uselocale(previous_);
  freelocale(cLocale_);
}
