#pragma once
// Window geometry is given in twips (1440 per inch); the screen shows 96 pixels per inch.
constexpr int TwipPerPixel = 15;
constexpr int twip(int t) { return (t + TwipPerPixel / 2) / TwipPerPixel; }
