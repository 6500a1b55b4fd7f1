-- Measurements of the stands: the server builds them from these and clients seat the crowd
-- with the same numbers.
local Gradas = {}

Gradas.Piso = 470 -- floor radius
Gradas.Lados = 60 -- sections around
Gradas.Filas = 6
Gradas.Fondo = 14 -- row depth
Gradas.Sube = 9 -- row rise

local PASO = 2 * math.pi / Gradas.Lados
local RADIO_PRIMERA = 484
local ALTO_PRIMERA = 10

-- Frame of section i in row `fila` (0 is the front row), at ground level with -Z facing the
-- centre, and the height of that row's floor.
function Gradas.tramo(i, fila)
	local marco = CFrame.Angles(0, (i + 0.5) * PASO, 0) * CFrame.new(0, 0, RADIO_PRIMERA + Gradas.Fondo * fila)
	return marco, ALTO_PRIMERA + Gradas.Sube * fila
end

-- Width of a section at radius r, with a little overlap so neighbours leave no gap.
function Gradas.ancho(r)
	return 2 * r * math.tan(math.pi / Gradas.Lados) + 0.2
end

-- Every fifth section is an aisle.
function Gradas.pasillo(i)
	return i % 5 == 0
end

return Gradas
