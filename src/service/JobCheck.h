#pragma once

#include <QString>

#include "service/LabelCatalog.h"
#include "service/PortPolicy.h"
#include "service/ServiceJob.h"

namespace stikora {

// What the check of a job found: Status 0 when it may print, else the answer's status (404
// for a label the folder does not hold, 400 otherwise) and why.
struct TJobVerdict {
  int Status = 0;
  QString Why;
  bool Ok() const { return Status == 0; }
};

// The one check of a print job, made alike when it is posted and when it is read back from the
// spool after a restart: nothing a spool file says is trusted more than a request. Its label is
// one of the folder's, its records give exactly the label's fields and its port is one the
// service may print to; sets the job's Target and PortKey.
class TJobCheck {
 public:
  TJobCheck(const TLabelCatalog& catalog, const TPortPolicy& ports) : catalog_(catalog), ports_(ports) {}

  TJobVerdict Check(TServiceJob& job) const;

 private:
  const TLabelCatalog& catalog_;
  const TPortPolicy& ports_;
};

}  // namespace stikora
