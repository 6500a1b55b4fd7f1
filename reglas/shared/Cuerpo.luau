-- Body builder: a skeleton of invisible bones joined by motors ("Giro") to an anchored root
-- ("Raiz"), and pieces welded to the bones. Giant robots and vehicles are built with it.
--
-- A skeleton is a list of { nombre, padre, junta }: each bone hangs from the one named (or from
-- "Raiz"), its joint measured from the ground under the model; parents come before children.
-- Piece offsets are in the bone's frame: a position, and angles in degrees (a Vector3) or a
-- rotation frame (such as VERTICAL or FRENTE).
local Cuerpo = {}

local rad = math.rad

-- A cylinder lies along X: these turn it upright, or along the front axis.
Cuerpo.VERTICAL = CFrame.Angles(0, 0, rad(90))
Cuerpo.FRENTE = CFrame.Angles(0, rad(90), 0)

local NEON = Enum.Material.Neon
local LISO = Enum.Material.SmoothPlastic

-- Rest offset of every bone: its joint minus its parent's. The root sits at `altura`.
function Cuerpo.reposo(huesos, altura)
	local juntas = { Raiz = Vector3.new(0, altura, 0) }
	local reposo = {}
	for _, h in huesos do
		local padre = juntas[h.padre]
		if not padre then
			error("hueso sin padre: " .. tostring(h.nombre))
		end
		juntas[h.nombre] = h.junta
		reposo[h.nombre] = CFrame.new(h.junta - padre)
	end
	return reposo
end

local Constructor = {}
Constructor.__index = Constructor

local function giro(ang)
	if ang == nil then
		return CFrame.identity
	elseif type(ang) == "vector" then
		return CFrame.Angles(rad(ang.X), rad(ang.Y), rad(ang.Z))
	end
	return ang
end

local function lugarDe(pos, ang)
	return CFrame.new(pos or Vector3.zero) * giro(ang)
end

local function volumen(t)
	return t.X * t.Y * t.Z
end

-- Welds a prepared part to a bone at `donde` (a frame in the bone's frame) and keeps it.
function Constructor:soldar(pieza, hueso, donde)
	local base = self.huesos[hueso]
	if not base then
		error("no hay hueso " .. tostring(hueso))
	end
	pieza.Anchored = false
	pieza.Massless = true
	pieza.CanCollide = false
	pieza.CanTouch = false
	pieza.CanQuery = false
	if pieza.Material == nil then
		pieza.Material = LISO
	end
	pieza.CastShadow = pieza.Material ~= NEON and volumen(pieza.Size) > 60
	pieza.Parent = self.modelo
	local union = Instance.new("Weld")
	union.Name = "Union"
	union.Part0 = base
	union.C0 = donde
	union.Part1 = pieza
	union.Parent = pieza
	table.insert(self.piezas, pieza)
	return pieza
end

local function nueva(clase, tamano, color, material)
	local p = Instance.new(clase)
	p.Size = tamano
	p.Color = color
	p.Material = material or LISO
	return p
end

function Constructor:caja(hueso, tamano, pos, ang, color, material)
	return self:soldar(nueva("Part", tamano, color, material), hueso, lugarDe(pos, ang))
end

-- The slope faces front and up: full height at the back, none at the front.
function Constructor:cuna(hueso, tamano, pos, ang, color, material)
	return self:soldar(nueva("WedgePart", tamano, color, material), hueso, lugarDe(pos, ang))
end

-- A cylinder along X.
function Constructor:rueda(hueso, diametro, ancho, pos, ang, color, material)
	local p = nueva("Part", Vector3.new(ancho, diametro, diametro), color, material)
	p.Shape = Enum.PartType.Cylinder
	return self:soldar(p, hueso, lugarDe(pos, ang))
end

function Constructor:bola(hueso, diametro, pos, color, material)
	local p = nueva("Part", Vector3.new(diametro, diametro, diametro), color, material)
	p.Shape = Enum.PartType.Ball
	return self:soldar(p, hueso, lugarDe(pos, nil))
end

-- A box drawn as an ellipsoid.
function Constructor:huevo(hueso, tamano, pos, ang, color, material)
	local p = nueva("Part", tamano, color, material)
	local malla = Instance.new("SpecialMesh")
	malla.MeshType = Enum.MeshType.Sphere
	malla.Parent = p
	return self:soldar(p, hueso, lugarDe(pos, ang))
end

-- An armour plate: a box whose top and bottom front edges are cut by k studs; plain when it
-- is smaller than 6 tall or 2.4 deep. Returns the main box, then the two bevels.
function Constructor:placa(hueso, tamano, pos, ang, color, material, k)
	k = k or 1.2
	local donde = lugarDe(pos, ang)
	if tamano.Y < 6 or tamano.Z < 2.4 or k <= 0 then
		return self:soldar(nueva("Part", tamano, color, material), hueso, donde)
	end
	k = math.min(k, tamano.Y / 3)
	local centro = self:soldar(nueva("Part", Vector3.new(tamano.X, tamano.Y - 2 * k, tamano.Z), color, material),
		hueso, donde)
	local alto = (tamano.Y - k) / 2
	local arriba = self:soldar(nueva("WedgePart", Vector3.new(tamano.X, k, tamano.Z), color, material),
		hueso, donde * CFrame.new(0, alto, 0))
	local abajo = self:soldar(nueva("WedgePart", Vector3.new(tamano.X, k, tamano.Z), color, material),
		hueso, donde * CFrame.new(0, -alto, 0) * CFrame.Angles(0, 0, math.pi))
	return centro, arriba, abajo
end

-- A trapezoid seen from the front: `abajo` wide at the bottom, `arriba` at the top, flanked by
-- two wedges. With `arriba` 0 it is a point. Returns its pieces.
function Constructor:trapecio(hueso, abajo, arriba, alto, fondo, pos, ang, color, material)
	local donde = lugarDe(pos, ang)
	local lado = (abajo - arriba) / 2
	local piezas = {}
	if arriba > 0 then
		table.insert(piezas, self:soldar(nueva("Part", Vector3.new(arriba, alto, fondo), color, material), hueso, donde))
	end
	if lado > 0 then
		local x = arriba / 2 + lado / 2
		-- Turned a quarter about Y, the wedge's slope faces the side.
		table.insert(piezas, self:soldar(nueva("WedgePart", Vector3.new(fondo, alto, lado), color, material),
			hueso, donde * CFrame.new(-x, 0, 0) * CFrame.Angles(0, math.pi / 2, 0)))
		table.insert(piezas, self:soldar(nueva("WedgePart", Vector3.new(fondo, alto, lado), color, material),
			hueso, donde * CFrame.new(x, 0, 0) * CFrame.Angles(0, -math.pi / 2, 0)))
	end
	return piezas
end

function Constructor:punta(hueso, ancho, alto, fondo, pos, ang, color, material)
	return self:trapecio(hueso, ancho, 0, alto, fondo, pos, ang, color, material)
end

-- A spike pointing forward (-Z), `largo` long and `grueso` across: two wedges back to back.
function Constructor:pincho(hueso, largo, grueso, pos, ang, color, material)
	local donde = lugarDe(pos, ang)
	local h = grueso / 2
	local a = self:soldar(nueva("WedgePart", Vector3.new(grueso, h, largo), color, material),
		hueso, donde * CFrame.new(0, h / 2, 0))
	local b = self:soldar(nueva("WedgePart", Vector3.new(grueso, h, largo), color, material),
		hueso, donde * CFrame.new(0, -h / 2, 0) * CFrame.Angles(0, 0, math.pi))
	return { a, b }
end

-- Builds the root and the bones of a new body. `base` is the frame on the ground under it.
function Cuerpo.nuevo(nombre, huesos, altura, base)
	local modelo = Instance.new("Model")
	modelo.Name = nombre
	local raiz = Instance.new("Part")
	raiz.Name = "Raiz"
	raiz.Size = Vector3.new(1, 1, 1)
	raiz.Anchored = true
	raiz.Transparency = 1
	raiz.CanCollide = false
	raiz.CanTouch = false
	raiz.CanQuery = false
	raiz.CastShadow = false
	raiz.CFrame = base * CFrame.new(0, altura, 0)
	raiz.Parent = modelo
	modelo.PrimaryPart = raiz

	local reposo = Cuerpo.reposo(huesos, altura)
	local partes = { Raiz = raiz }
	local motores = {}
	for _, h in huesos do
		local hueso = Instance.new("Part")
		hueso.Name = h.nombre
		hueso.Size = Vector3.new(0.5, 0.5, 0.5)
		hueso.Transparency = 1
		hueso.Anchored = false
		hueso.Massless = true
		hueso.CanCollide = false
		hueso.CanTouch = false
		hueso.CanQuery = false
		hueso.CastShadow = false
		hueso.Parent = modelo
		local motor = Instance.new("Motor6D")
		motor.Name = "Giro"
		motor.Part0 = partes[h.padre]
		motor.C0 = reposo[h.nombre]
		motor.Part1 = hueso
		motor.Parent = hueso
		partes[h.nombre] = hueso
		motores[h.nombre] = motor
	end
	return setmetatable({
		modelo = modelo,
		raiz = raiz,
		huesos = partes,
		motores = motores,
		reposo = reposo,
		piezas = {},
	}, Constructor)
end

-- A builder over a body that already exists (to dress it).
function Cuerpo.sobre(modelo)
	local raiz = modelo.PrimaryPart or modelo:FindFirstChild("Raiz")
	local partes = { Raiz = raiz }
	local motores = {}
	local reposo = {}
	for _, hijo in modelo:GetChildren() do
		local motor = hijo:FindFirstChild("Giro")
		if motor and motor.Part1 == hijo then
			partes[hijo.Name] = hijo
			motores[hijo.Name] = motor
			reposo[hijo.Name] = motor.C0
		end
	end
	return setmetatable({
		modelo = modelo,
		raiz = raiz,
		huesos = partes,
		motores = motores,
		reposo = reposo,
		piezas = {},
	}, Constructor)
end

-- Deletes the unnamed pieces ("Part" or "Wedge") that are visible, not neon and smaller than
-- `limite` cubic studs (slow machines). Keeps the rest in `piezas`, in order, and returns it.
function Cuerpo.aligerar(piezas, limite)
	local quedan = 0
	for i = 1, #piezas do
		local p = piezas[i]
		local sobra = (p.Name == "Part" or p.Name == "Wedge") and p.Transparency < 1 and p.Material ~= NEON
			and volumen(p.Size) < limite
		if sobra then
			p:Destroy()
		else
			quedan += 1
			piezas[quedan] = p
		end
	end
	for i = #piezas, quedan + 1, -1 do
		piezas[i] = nil
	end
	return piezas
end

return Cuerpo
