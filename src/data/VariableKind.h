#pragma once

namespace stikora {

// What an object's VarType says its content comes from.
enum TVariableKind : int {
  vkFixed = 0,
  vkDatabaseField = 1,
  vkDate = 2,
  vkTime = 3,
  vkCounter = 4,
  vkFormula = 5,
  vkPrinterPrompt = 6,
};

}  // namespace stikora
