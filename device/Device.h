// The chief header of the device link: the frames and the exchange operations.
#pragma once

#include "CalibrationExchange.h"
#include "Clock.h"
#include "DeviceLink.h"
#include "Discovery.h"
#include "Exchanges.h"
#include "Frames.h"
#include "HidInterface.h"
#include "LinkedExchanges.h"
#include "StopFlags.h"
