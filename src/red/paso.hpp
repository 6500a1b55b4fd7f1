// One world step online, as every client of a room makes it: the batches that arrived go into
// J.paso and its messages go out to the room.
#pragma once

#include "guion/intercambio.hpp"
#include "red/cliente.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// `lotes` is emptied first and keeps what arrived for the caller to look at. A lost connection
// reaches the rules as the step's loss (and fails it, with their message). `alSalir`, when
// given, also sees each message as it is sent.
bool pasoEnLinea(ScriptHost& h, Conexion& c, double dt, double mx, double mz, std::vector<std::string>& lotes,
                 Paso& paso, std::string& error, const std::function<void(std::string_view)>& alSalir = nullptr);
