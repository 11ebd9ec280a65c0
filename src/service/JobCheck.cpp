#include "service/JobCheck.h"

namespace stikora {

TJobVerdict TJobCheck::Check(TServiceJob& job) const {
  if (!catalog_.PathOf(job.Label)) return {404, QStringLiteral("no label %1").arg(job.Label)};
  QString error;
  // The label is read once for both checks, and again only when its file changes.
  const std::optional<TLabelFacts> label = catalog_.Facts(job.Label, &error);
  if (!label) return {400, error};
  const std::optional<TPortPolicy::TChoice> port = ports_.Resolve(job.Port, label->PortKind, &error);
  if (!port) return {400, error};
  if (const QString why = TLabelCatalog::CheckRecords(label->Fields, job.Records); !why.isEmpty()) return {400, why};
  job.Target = port->Target;
  job.PortKey = port->Key;
  return {};
}

}  // namespace stikora
