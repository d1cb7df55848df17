// The range of the drill layer's tool numbers.
#pragma once

/// The drill layer's largest tool number.
constexpr long kMaxToolNumber = 10000;
