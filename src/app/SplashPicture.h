#pragma once

#include <QPixmap>

// The product's picture on the splash and the about window.
QPixmap splashPicture();
