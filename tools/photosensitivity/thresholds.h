// The published limits the analyser measures against, each with the text it
// comes from. Luminances are relative (0 black, 1 white).
//
// WCAG 2.x, glossary "general flash and red flash thresholds" (with Success
// Criterion 2.3.1 "Three Flashes or Below Threshold"):
//   - a general flash is a pair of opposing changes in relative luminance of
//     10% or more of the maximum (1.0), where the darker image is below 0.80;
//   - content fails when there are more than three general or more than three
//     red flashes within any one-second period AND the flashes occurring
//     concurrently cover more than 25% of any 10 degree visual field;
//   - note: a 341 x 256 pixel rectangle anywhere on a 1024 x 768 screen
//     estimates the 10 degree field (scaled here to the frame's size);
//   - note (WCAG 2.0/2.1 working definition, after Harding and Binnie 2002):
//     a transition involves a saturated red when, for either or both of its
//     states, R/(R+G+B) >= 0.8 and the change in (R-G-B)x320 (negative values
//     set to zero) is more than 20, R, G, B being the linear values of the
//     "relative luminance" definition.
//   - note (WCAG 2.2's newer working definition, after ISO 9241-391): a pair
//     of opposing transitions where one is to or from a state with
//     R/(R+G+B) >= 0.8 and the states differ by more than 0.2 in the CIE
//     1976 UCS (u', v') chromaticity diagram. A transition counts as red by
//     either definition.
//   - "relative luminance": IEC 61966-2-1 linearisation (threshold 0.04045,
//     /12.92, ((c+0.055)/1.055)^2.4), L = 0.2126 R + 0.7152 G + 0.0722 B.
//
// ITU-R BT.1702 (and the broadcasters' guidance note it rests on):
//   - a potentially harmful flash is a pair of opposing changes in luminance
//     of 20 cd/m2 or more, only where the darker image is below 160 cd/m2; a
//     transition to or from a saturated red is potentially harmful too;
//   - a sequence fails when the concurrent flashes cover more than one
//     quarter of the displayed screen and there are more than three flashes
//     in any one second;
//   - a regular pattern has more than five light-dark pairs of stripes in any
//     orientation (parallel, radial, curved); with the darker bars below
//     160 cd/m2 and 20 cd/m2 or more from the lighter ones it may not cover
//     more than 25% of the screen when it changes, oscillates, flashes or
//     reverses (40% when it stands still);
//   - measurements assume a gamma 2.2 display with peak white 200 cd/m2, so
//     20 cd/m2 is 0.10 and 160 cd/m2 is 0.80 of white: the same relative
//     figures as WCAG's, used here for both.
// Epilepsy Foundation of America working group consensus (Harding et al.
// 2005), quoted by the guidance above: the pattern limit applies to patterns
// presented for 0.5 s or more.
#pragma once

namespace somnara::photosensitivity {

struct Thresholds {
  // Flashes.
  double flash_change = 0.10;           // WCAG: 10% of max; BT.1702: 20 of 200 cd/m2
  double flash_darker_below = 0.80;     // WCAG: 0.80; BT.1702: 160 of 200 cd/m2
  double max_flashes_per_second = 3.0;  // both: "more than three" fails
  double field_area_fraction = 0.25;    // WCAG: 25% of a 10 degree field
  double field_width_of_1024 = 341.0;   // WCAG note: 341 x 256 on 1024 x 768
  double field_height_of_768 = 256.0;
  double screen_area_fraction = 0.25;    // BT.1702: one quarter of the screen
  double red_ratio = 0.8;                // R/(R+G+B) >= 0.8
  double red_scale = 320.0;              // (R-G-B) x 320 ...
  double red_change = 20.0;              // ... changes by more than 20
  double red_chromaticity_change = 0.2;  // or u'v' moves by more than 0.2
  // Regular patterns.
  int pattern_pairs_above = 5;          // more than five light-dark pairs
  double pattern_area_fraction = 0.25;  // changing patterns; still ones 0.40
  double pattern_seconds = 0.5;         // presented for 0.5 s or more
};

}  // namespace somnara::photosensitivity
