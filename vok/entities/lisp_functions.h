#pragma once

// The LISP functions of entity group access and extended data.
// The module's function table lists them.
#include "platform/host/resbuf.h"

// Entity group access and extended data.
int socas(const ResBuf* args);
int soclw(const ResBuf* args);
int soclw0(const ResBuf* args);
int modent(const ResBuf* args);
int modlwt(const ResBuf* args);
int xdin(const ResBuf* args);
int xdin1(const ResBuf* args);
int xdin2(const ResBuf* args);
int xdin3(const ResBuf* args);
int xdout(const ResBuf* args);
