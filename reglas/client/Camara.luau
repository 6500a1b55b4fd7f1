-- Camera views: 1 "Puente" (the platform's camera from the seat), 2 "Seguir" (one's vehicle or
-- robot), 3 "Estadio" (the whole arena). Views 2 and 3 are placed here every frame.
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))

local Camara = {}

local NOMBRES = { "Puente", "Seguir", "Estadio" }

Camara.vista = 1

local actual = nil -- the frame shown last
local clase = nil -- the kind of shot shown last: a new kind jumps instead of gliding
local azar = Random.new()

function Camara.nombre()
	return NOMBRES[Camara.vista]
end

function Camara.poner(vista)
	if NOMBRES[vista] then
		Camara.vista = vista
	end
end

function Camara.cambiar()
	Camara.poner(Camara.vista % #NOMBRES + 1)
end

local function plano(v)
	return Vector3.new(v.X, 0, v.Z)
end

-- The vehicle stages.
local function temprana(fase)
	return fase == "tanques" or fase == "zords"
end

-- The target frame and its approach speed for the shot, or nil to leave the camera alone.
-- d: { fase, lado (own side's end of the arena), robot and rival (ground frames), escala,
-- progreso (of the fusion, 0–1), llegada (the leader's command ship frame), unidad
-- ({ tipo, lugar, altura } of one's own vehicle), mira ({ giro, sube } of the ship sight) }.
local function objetivo(d)
	local s = d.escala or 1
	if d.llegada then
		local c = d.llegada
		local desde = c.Position + c.UpVector * 16 - c.LookVector * 58
		return "llegada", CFrame.lookAt(desde, c.Position + c.LookVector * 40), 6
	end
	if d.fase == "fusion" and d.robot then
		local a = math.rad(150 + 70 * math.clamp(d.progreso or 0, 0, 1))
		local desde = d.robot * (Vector3.new(math.sin(a) * 135, 62, math.cos(a) * 135) * s)
		return "fusion", CFrame.lookAt(desde, d.robot.Position + Vector3.new(0, 58 * s, 0)), 5
	end
	if Camara.vista == 3 then
		if temprana(d.fase) then
			local k = d.fase == "zords" and 1.4 or 1
			local desde = Vector3.new(0, 190 * k, 165 * k * (d.lado or 1))
			return "estadio", CFrame.lookAt(desde, Vector3.zero), 3
		end
		if d.robot and d.rival then
			local a, b = d.robot.Position, d.rival.Position
			local medio = (a + b) / 2
			local entre = plano(b - a)
			local largo = vector.magnitude(entre)
			-- Sideways so that one's own robot stands on the left of the picture.
			local lado = largo > 1e-3 and entre:Cross(Vector3.yAxis) / largo or Vector3.xAxis
			local desde = medio + lado * (95 * s + 0.62 * largo) + Vector3.new(0, 84, 0)
			return "lado", CFrame.lookAt(desde, medio + Vector3.new(0, 56 * s, 0)), 3
		end
		return nil
	end
	if Camara.vista ~= 2 then
		return nil
	end
	local u = d.unidad
	if u and u.lugar then
		local c = u.lugar
		if u.tipo == "caza" then
			local m = d.mira or { giro = 0, sube = 0 }
			local mira = CFrame.Angles(0, m.giro, 0) * CFrame.Angles(m.sube, 0, 0)
			local desde = c.Position + mira.UpVector * 11 - mira.LookVector * 38
			local h = plano(desde)
			if vector.magnitude(h) > 218 then
				h = h.Unit * 218
			end
			desde = Vector3.new(h.X, math.max(desde.Y, 4), h.Z)
			return "nave", CFrame.lookAlong(desde, mira.LookVector), 40
		end
		local atras, arriba = 32, 19
		if u.tipo == "zord" then
			atras, arriba = 58, 38
		elseif u.tipo == "chatarrero" then
			atras, arriba = 24, 13
		end
		local frente = plano(c.LookVector)
		frente = vector.magnitude(frente) > 1e-3 and frente.Unit or -Vector3.zAxis
		local desde = c.Position - frente * atras + Vector3.new(0, arriba, 0)
		local h = plano(desde)
		local sobra = vector.magnitude(h) - 216
		if sobra > 0 then
			h = h.Unit * 216
			desde = Vector3.new(h.X, desde.Y + sobra / 2, h.Z)
		end
		return "vehiculo", CFrame.lookAt(desde, c.Position + Vector3.new(0, 10, 0) + frente * 24), 9
	end
	if temprana(d.fase) then
		return nil
	end
	if d.robot and d.rival then
		local desde = d.robot * (Vector3.new(72, 104, 96) * s)
		return "robot", CFrame.lookAt(desde, d.rival.Position + Vector3.new(0, 58 * s, 0)), 3
	end
	return nil
end

-- Views 2 and 3 only: approach the shot's frame, then shake.
function Camara.actualizar(dt, d)
	local camara = workspace.CurrentCamera
	if Camara.vista == 1 and not d.llegada then
		clase = nil
		return
	end
	local tipo, meta, rapidez = objetivo(d)
	if tipo == nil then
		clase = nil
		return
	end
	if tipo ~= clase or actual == nil then
		actual = meta
	else
		actual = actual:Lerp(meta, 1 - math.exp(-rapidez * dt))
	end
	clase = tipo
	local temblor = d.temblor or 0
	local t = temblor * temblor * 1.1
	local sacudida = t > 0 and Vector3.new(azar:NextNumber(-t, t), azar:NextNumber(-t, t), azar:NextNumber(-t, t)) or Vector3.zero
	camara.CFrame = actual + sacudida
end

return Camara
