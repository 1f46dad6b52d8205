#pragma once
// The out-of-lives popup's refill price, the text its price label is built with.
namespace boltbox {

inline constexpr int kRefillPrice = 200;

}  // namespace boltbox
