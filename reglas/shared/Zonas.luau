-- Target zones of a giant robot: capsules (two end points and a radius) on a robot of scale 1
-- standing at the origin with its front toward -Z. `parte` is the breakable part hit there;
-- `vida` multiplies the robot damage there. `lugar` below is the robot's "Lugar": a frame on the
-- ground between its feet, turned by its heading.
local Zonas = {}

local function capsula(ax, ay, az, bx, by, bz, r)
	return { a = Vector3.new(ax, ay, az), b = Vector3.new(bx, by, bz), r = r }
end

Zonas.Lista = {
	{ id = "cabeza", nombre = "Cabeza · daño extra", vida = 1.7,
		capsulas = { capsula(0, 92, 0, 0, 102, 0, 9) } },
	{ id = "lanzadores", parte = "lanzadores", nombre = "Lanzadores", vida = 0.9,
		capsulas = { capsula(-16, 98, 2, -16, 98, 12, 9), capsula(16, 98, 2, 16, 98, 12, 9) } },
	{ id = "brazoD", parte = "brazoD", nombre = "Brazo derecho", vida = 0.9,
		capsulas = { capsula(28, 84, 0, 30, 48, -8, 11) } },
	{ id = "brazoI", parte = "brazoI", nombre = "Brazo izquierdo", vida = 0.9,
		capsulas = { capsula(-28, 84, 0, -30, 48, -8, 11) } },
	{ id = "escudo", parte = "escudo", nombre = "Generador de escudo", vida = 0.9,
		capsulas = { capsula(0, 64, 15, 0, 80, 15, 12) } },
	{ id = "pecho", nombre = "Reactor", vida = 1.25,
		capsulas = { capsula(0, 54, 0, 0, 80, 0, 16) } },
	{ id = "piernas", parte = "piernas", nombre = "Piernas", vida = 0.9,
		capsulas = { capsula(-11, 4, 0, -11, 46, 0, 10), capsula(11, 4, 0, 11, 46, 0, 10) } },
}

Zonas.PorId = {}
for _, zona in Zonas.Lista do
	Zonas.PorId[zona.id] = zona
end

-- Signed distance from p to the surface of capsule c (negative inside).
local function aCapsula(c, p)
	local ab = c.b - c.a
	local largo2 = vector.dot(ab, ab)
	local t = 0
	if largo2 > 0 then
		t = math.clamp(vector.dot(p - c.a, ab) / largo2, 0, 1)
	end
	return vector.magnitude(p - (c.a + ab * t)) - c.r
end

-- Nearest zone to a world point, and the distance to its surface in world studs.
function Zonas.cerca(lugar, escala, punto)
	local p = lugar:PointToObjectSpace(punto) / escala
	local mejor, dMejor = nil, math.huge
	for _, zona in Zonas.Lista do
		for _, c in zona.capsulas do
			local d = aCapsula(c, p)
			if d < dMejor then
				mejor, dMejor = zona, d
			end
		end
	end
	return mejor, dMejor * escala
end

-- Walks a ray by the free distance each time (at most 40 steps). Hits when closer than 0.6:
-- zone, point, distance along the ray. Beyond `alcance`, or with no direction, it misses.
function Zonas.rayo(lugar, escala, desde, dir, alcance)
	local largo = vector.magnitude(dir)
	if not (largo > 1e-6) then
		return nil
	end
	dir /= largo
	local recorrido = 0
	for _ = 1, 40 do
		local punto = desde + dir * recorrido
		local zona, d = Zonas.cerca(lugar, escala, punto)
		if d < 0.6 then
			return zona, punto, recorrido
		end
		recorrido += d
		if recorrido > alcance then
			return nil
		end
	end
	return nil
end

-- Whether the point lies within radio (times the scale) of the centre of one of the zone's
-- capsules: the glowing core. Only zones with a breakable part have cores.
function Zonas.enNucleo(lugar, escala, zona, punto, radio)
	if not zona or not zona.parte then
		return false
	end
	for _, c in zona.capsulas do
		local centro = lugar * ((c.a + c.b) * 0.5 * escala)
		if vector.magnitude(punto - centro) <= radio * escala then
			return true
		end
	end
	return false
end

-- World position of the centre of one of the zone's capsules (the index wraps).
function Zonas.centro(lugar, escala, zona, forma)
	local n = #zona.capsulas
	local c = zona.capsulas[((math.floor(forma or 1) - 1) % n) + 1]
	return lugar * ((c.a + c.b) * 0.5 * escala)
end

return Zonas
