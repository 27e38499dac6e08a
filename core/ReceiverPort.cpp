#include "core/ReceiverPort.h"

TReceiverPort::~TReceiverPort() = default;
