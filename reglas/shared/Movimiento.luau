-- Vehicle motion, shared so that a client can predict its own vehicle with the same rules the
-- server applies. Forward for a yaw `giro` is (-sin giro, -cos giro).
local Compartido = script.Parent
local Config = require(Compartido:WaitForChild("Config"))
local Laberinto = require(Compartido:WaitForChild("Laberinto"))

local Movimiento = {}

local sin, cos, exp, min, max, sqrt, abs = math.sin, math.cos, math.exp, math.min, math.max, math.sqrt, math.abs
local PI = math.pi

Movimiento.Datos = {
	tanque = Config.Tanque,
	zord = Config.Zord,
	caza = Config.Caza,
	chatarrero = Config.Chatarrero,
}

-- Rock cover of the zord stage: a list of { x, z, radio }, replaced when the gates open.
Movimiento.rocas = {}

local function envolver(a)
	return (a + PI) % (2 * PI) - PI
end
Movimiento.envolver = envolver

local function finito(v)
	return type(v) == "number" and v == v and v ~= math.huge and v ~= -math.huge
end

-- Pushes the circle (x, z, radio) out of every blocking circle, then back inside the arena.
-- With `pilares` the blockers are the maze walls near the point and the arena is the maze's.
function Movimiento.encerrar(x, z, radio, pilares)
	-- Wall circles overlap, so leaving one can enter its neighbour: a few passes settle it.
	for _ = 1, 4 do
		local movido = false
		local bloques = if pilares then Laberinto.cercanos(x, z) else Movimiento.rocas
		for _, c in bloques do
			local dx, dz = x - c.x, z - c.z
			local lejos = c.radio + radio
			local d2 = dx * dx + dz * dz
			if d2 < lejos * lejos - 1e-9 then
				local d = sqrt(d2)
				if d < 1e-6 then
					-- Dead centre: out along +X, any direction works.
					dx, dz, d = 1, 0, 1
				end
				x = c.x + dx / d * lejos
				z = c.z + dz / d * lejos
				movido = true
			end
		end
		if not movido then
			break
		end
	end
	local borde = (if pilares then Config.Arena.Radio else Config.Arena.RadioGrande) - radio
	local d = sqrt(x * x + z * z)
	if d > borde then
		x, z = x / d * borde, z / d * borde
	end
	return x, z
end

-- Stunned: no steering; slowed: half speed.
function Movimiento.estado(t, aturdido, lento, rapidez, avance, lado)
	if aturdido ~= nil and t < aturdido then
		avance, lado = 0, 0
	end
	if lento ~= nil and t < lento then
		rapidez *= 0.5
	end
	return rapidez, avance, lado
end

-- A ground vehicle's step. `impulso` is the forward push (0 or nil when none).
function Movimiento.avanzar(u, datos, rapidez, avance, lado, impulso, pilares, dt)
	avance = if finito(avance) then max(-1, min(1, avance)) else 0
	lado = if finito(lado) then max(-1, min(1, lado)) else 0
	u.giro = envolver(u.giro - lado * datos.Giro * dt)
	local tope = datos.Velocidad * rapidez
	local meta
	local empujado = impulso ~= nil and impulso > 0
	if empujado then
		meta = tope * impulso
	else
		meta = avance * tope
		if avance < 0 then
			meta *= 0.6
		end
	end
	local k = min(1, datos.Acelera * (if empujado then 3 else 1) * dt)
	u.vel += (meta - u.vel) * k
	local x = u.x - sin(u.giro) * u.vel * dt
	local z = u.z - cos(u.giro) * u.vel * dt
	u.x, u.z = Movimiento.encerrar(x, z, datos.Radio, pilares)
end

-- A ship's step: yaw and pitch follow the sight, speed follows the stick or the boost.
function Movimiento.volar(u, datos, avance, lado, giro, sube, impulso, dt)
	avance = if finito(avance) then max(-1, min(1, avance)) else 0
	lado = if finito(lado) then max(-1, min(1, lado)) else 0
	if finito(giro) then
		local d = envolver(giro - u.giro) * (1 - exp(-9 * dt))
		local tope = datos.Giro * dt
		u.giro = envolver(u.giro + max(-tope, min(tope, d)))
	end
	if finito(sube) then
		sube = max(-datos.Inclina, min(datos.Inclina, sube))
		local d = (sube - u.sube) * (1 - exp(-9 * dt))
		local tope = datos.Giro * dt
		u.sube = max(-datos.Inclina, min(datos.Inclina, u.sube + max(-tope, min(tope, d))))
	end
	local empujado = impulso ~= nil and impulso > 0
	local adelante = if empujado then impulso else (if avance < 0 then avance * 0.5 else avance)
	local costado = if empujado then 0 else lado * 0.7
	local v = datos.Velocidad
	local fx, fz = -sin(u.giro), -cos(u.giro)
	local cs = cos(u.sube)
	-- Forward along yaw and pitch; sideways to the right of the nose.
	local mx = (fx * cs * adelante + -fz * costado) * v
	local my = sin(u.sube) * adelante * v
	local mz = (fz * cs * adelante + fx * costado) * v
	local k = min(1, datos.Acelera * (if empujado then 2 else 1) * dt)
	u.vx += (mx - u.vx) * k
	u.vy += (my - u.vy) * k
	u.vz += (mz - u.vz) * k
	local x, z = u.x + u.vx * dt, u.z + u.vz * dt
	local borde = Config.Arena.RadioGrande - datos.Radio
	local d = sqrt(x * x + z * z)
	if d > borde then
		x, z = x / d * borde, z / d * borde
	end
	u.x, u.z = x, z
	u.y = max(datos.Minima, min(datos.Maxima, u.y + u.vy * dt))
end

return Movimiento
